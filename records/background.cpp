/*
 * Loads the wall picture and draws it centred on 320,240 at full scale, opaque.
 */
#include "records/background.h"

#include "core/asset_tables.h"
#include "platform/kit.h"

int LoadWallPicture() { return LoadImageOrDie("data\\wall.bmp"); }

void DrawWallPicture(int image) {
  SetBlendMode(kBlendAlpha, 255);
  DrawImageRotated(320, 240, 1.0, 0.0, image, 1);
}
