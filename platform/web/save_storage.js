// The save folder in a browser: /save, kept in the page's IndexedDB. It is
// read in before the game starts; every save is written through the game's
// one atomic path, whose fsync of the file and of the folder writes the
// folder back to IndexedDB before the game goes on.
//
// A page served by the ranking server talks to that server: without a
// url.txt of the player's own, the folder gets one naming the address the
// page's folder (/play/) sits under.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var folder = '/save';
  var urlFile = folder + '/url.txt';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('save-folder');
  FS.syncfs(true, function(error) {
    if (error) console.warn('pellunato: the saved files could not be read: ' + error);
    if (!FS.analyzePath(urlFile).exists) FS.writeFile(urlFile, new URL('../', location.href).href + '\n');
    removeRunDependency('save-folder');
  });
});
