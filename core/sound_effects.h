// The shared sound effects by name: the index of each in SoundEffectTable
// (core/asset_tables.h). The numbers are fixed; the gaps (0, 16 to 18, 23)
// hold no sound.
#pragma once

enum SoundEffect : int {
  kSoundHit = 1,      // a shot hits an enemy
  kSoundSpecial = 2,  // a special attack opens
  kSoundCoin = 3,     // a note collected; a story page turned
  kSoundPowerUp = 4,
  kSoundWelcome = 5,   // the shop's greeting
  kSoundThankYou = 6,  // the shop's thanks
  kSoundSave = 7,
  kSoundExtend = 8,
  kSoundShot = 9,     // the ship fires
  kSoundClick = 10,   // bullets cancelled
  kSoundBlast1 = 11,  // explosions, from the lightest
  kSoundBlast2 = 12,
  kSoundBlast3 = 13,
  kSoundBlast4 = 14,
  kSoundBlast5 = 15,
  kSoundShipBlast = 19,  // the ship is hit
  kSoundRepel = 20,      // partners throw bullets back
  kSoundConvert = 21,    // partners turn bullets into items
  kSoundGather = 22,     // partners gather round the ship
  kSoundDocking = 24,    // last boss parts join up
  kSoundLaser = 25,
  kSoundVolley1 = 26,  // enemy volleys, from the lightest
  kSoundVolley2 = 27,
  kSoundVolley3 = 28,
  kSoundVolley4 = 29,
  kSoundVolley5 = 30,
  kSoundVolley6 = 31,
};
