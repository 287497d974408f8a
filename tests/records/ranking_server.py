# A stand-in ranking server for the tests: serves the list files under
# <root>, answers the upload script where <root>/<folder>/save_korvu_v101.cgi
# exists, and appends "<agent> <raw path>" of every request to <log>.
# Prints its port on the first line of its output.
import http.server
import os
import sys
import urllib.parse

root, log = sys.argv[1], sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, "a", encoding="latin-1") as f:
            f.write(self.headers.get("User-Agent", "") + " " + self.path + "\n")
        local = os.path.join(root, urllib.parse.urlsplit(self.path).path.lstrip("/"))
        if not os.path.isfile(local):
            self.send_error(404)
            return
        body = b"ok\n" if local.endswith(".cgi") else open(local, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
