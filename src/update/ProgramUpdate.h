#pragma once
// ProgramUpdate: the first two steps of the start-up update flow, all static and stepped on the
// main thread. The directory query asks the directory server (two time-limited attempts, by host
// name, then by IP address) for its information, which carries the version document. The program
// update reads that document, offers a newer program to the player and carries the update out by
// the method the document names (an installer, a web page, the app-store channel, a message).
// Every path on which the player must act outside the game ends in a message that stays.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Exception.h"
#include "system/Ref.h"
#include "update/ProgramUpdateTypes.h"

class UIPanelUpdate;

// The installed program's version (config/local_version.xml).
struct ProgramVersionInfo {
    int32_t version = 0;
    std::string descriptionName;
    std::string descriptionContent;
};

class ProgramUpdate {
public:
    using ProgramsUpdateRetcode = ProgramUpdateTypes::ProgramsUpdateRetcode;
    using MaintenanceInfo = ProgramUpdateTypes::MaintenanceInfo;
    using RetcodeHolder = VornicEngine::ReturnTuple<ProgramsUpdateRetcode>;
    using MaintenanceHolder = VornicEngine::ReturnTuple<MaintenanceInfo>;

    // What the version document says about the newest program.
    class VersionParam {
    public:
        int32_t newestVersion = 0;
        std::optional<std::string> newestVersionShowName;
        std::optional<std::string> newestVersionContent;
        int32_t compatibleVersion = 0;
        std::optional<std::string> minimumResourceVersion;
        std::optional<std::string> updateMethod;
        std::optional<std::string> updateUrl;
        std::optional<std::string> updateMd5;
    };

    // A version document that breaks its format: not XML, a required element or attribute missing,
    // a number that does not parse or does not fit 32 bits.
    class VersionFormatException : public System::FormatException {
    public:
        using System::FormatException::FormatException;
    };

    // Seconds each directory-server attempt may take.
    static constexpr double kDirInfoTimeout = 7.5;
    static constexpr const char* kLocalVersionFile = "config/local_version.xml";

    // The directory query. `result` reads Success when it ends, whatever the server did; the answer
    // stays in the directory client. Raises an error when `dir_server` or its address or port is
    // missing, or the port is not a number.
    static VornicEngine::Routine GetDirInfoCoroutine(UIPanelUpdate* updatePanel, Ref<RetcodeHolder> result);
    static const std::string& Dirserver() { return m_dir_server; }
    static int32_t DirPort() { return m_port; }
    static bool IsEvaluation() { return m_isEvaluation; }
    static bool IsEvaluationUpdate() { return m_EvaluationUpdate; }

    // config/local_version.xml, read anew on every call; raises an error when it cannot be read.
    static ProgramVersionInfo GetProgramCurrentVersionInfo();
    static int32_t GetProgramCurrentVersion() { return GetProgramCurrentVersionInfo().version; }

    // Reads the version document into `param`, `maintenance` and the update manager's settings.
    // Throws VersionFormatException; what was read before the failure stays set.
    static void ReadVersionDocument(const std::string& text, const ProgramVersionInfo& installed, VersionParam& param,
                                    MaintenanceInfo& maintenance);

    // The whole program update.
    static VornicEngine::Routine UpdateCoroutine(UIPanelUpdate* updatePanel, Ref<RetcodeHolder> result,
                                                 Ref<MaintenanceHolder> maintenanceInfo);
    static VornicEngine::Routine UpdateProgram(VersionParam versionParam, UIPanelUpdate* updatePanel,
                                               Ref<RetcodeHolder> result);
    static VornicEngine::Routine InstallCoroutine(VersionParam versionParam, UIPanelUpdate* updatePanel,
                                                  Ref<RetcodeHolder> result);
    // Hands an http or https address to the device's browser; any other address is refused
    // (logged, nothing opened) and the result is false.
    static bool OpenUrl(const std::string& url);
    static std::string FormatFileSize(int64_t size);
    // The assets path + "/temp/launcher".
    static std::string makeLauncherTempDir();

    // The version document over HTTP, as the `program_get_version` element says: `result` reads
    // (fetched, text). Raises an error for a method other than "get_by_url".
    static VornicEngine::Routine GetProgramNewestVersionInfo(Ref<VornicEngine::ReturnTuple<bool, std::string>> result);
    static VornicEngine::Routine GetProgramVersionByUrl(std::string url,
                                                        Ref<VornicEngine::ReturnTuple<bool, std::string>> result);

    // One wait that never ends: the flow stays at the message on the screen.
    static VornicEngine::Routine WaitWithoutEnd();

    // Forgets what the last query and document set (tests).
    static void ResetState();

private:
    static inline std::string m_dir_server;
    static inline int32_t m_port = 0;
    static inline bool m_isEvaluation = false;
    static inline bool m_EvaluationUpdate = false;
};
