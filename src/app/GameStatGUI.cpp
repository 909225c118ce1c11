/*
 * Draws the statistics GUI through EntryPoint, or nothing without an instance.
 */
#include "app/GameStatGUI.h"

#include "app/EntryPoint.h"

void GameStatGUI::OnGUI() {
    if (EntryPoint* ep = EntryPoint::Instance()) ep->ShowStatGUI();
}
