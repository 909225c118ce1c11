/*
 * Hands out each path as a copy, so the caller's string stays valid after the bootstrap is gone.
 */
#include "app/startup/EntryPointParam.h"

#include "app/startup/EntryPoint.h"

std::string EntryPointParam::AssetsPath() {
    const EntryPoint* ep = EntryPoint::Instance();
    return ep != nullptr ? ep->AssetsPath : std::string();
}

std::string EntryPointParam::BackupAssetsPath() {
    const EntryPoint* ep = EntryPoint::Instance();
    return ep != nullptr ? ep->BackupAssetsPath : std::string();
}
