/*
 * Leaves the overlay's drawing to the bootstrap component, if there is one.
 */
#include "app/startup/GameStatGUI.h"

#include "app/startup/EntryPoint.h"

void GameStatGUI::OnGUI() {
    if (EntryPoint* ep = EntryPoint::Instance()) ep->ShowStatGUI();
}
