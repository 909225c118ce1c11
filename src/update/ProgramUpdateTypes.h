#pragma once
// The program update's result code and maintenance record, named ProgramUpdate::ProgramsUpdateRetcode
// and ProgramUpdate::MaintenanceInfo; kept here so that the resource update's screens can take them
// without the whole program update.

#include <cstdint>
#include <string>

namespace ProgramUpdateTypes {

enum class ProgramsUpdateRetcode : int32_t { NotSuccess = 0, Success = 1, Skip = 2, Fail = 3 };

// The version document's `maintenance` element: servers in maintenance, and the text shown.
struct MaintenanceInfo {
    bool status = false;
    std::string reason;
};

}  // namespace ProgramUpdateTypes
