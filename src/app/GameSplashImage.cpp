/*
 * Draws the splash image through EntryPoint during GUI events, if one exists.
 */
#include "app/GameSplashImage.h"

#include "app/EntryPoint.h"

void GameSplashImage::OnGUI() {
    if (EntryPoint* ep = EntryPoint::Instance()) ep->ShowSplashImage();
}
