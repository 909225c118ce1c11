#include "script_api/GameUtilHost.h"

#include "system/Exception.h"

void GameUtilHost::ThrowNotInstalled() {
    throw System::InvalidOperationException(
        "GameUtil: the start-up services are not installed (the start-up has not run)");
}
