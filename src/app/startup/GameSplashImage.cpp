/*
 * Hands each GUI pass to the bootstrap component, if there is one.
 */
#include "app/startup/GameSplashImage.h"

#include "app/startup/EntryPoint.h"

void GameSplashImage::OnGUI() {
    if (EntryPoint* ep = EntryPoint::Instance()) ep->ShowSplashImage();
}
