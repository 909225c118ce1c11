// ProgramUpdate: reading the version document.
#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "update/DecimalText.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateEnvironment.h"

namespace {

using FormatError = ProgramUpdate::VersionFormatException;

// An attribute that is present but empty passes, because pugixml's handle tests false only when
// the attribute is absent.
pugi::xml_attribute Required(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        throw FormatError(std::string("version document: ") + element.name() + " has no attribute " + name);
    }
    return attribute;
}

pugi::xml_node RequiredChild(const pugi::xml_node& element, const char* name) {
    const pugi::xml_node child = element.child(name);
    if (!child) throw FormatError(std::string("version document: no element ") + name);
    return child;
}

int32_t Decimal(const pugi::xml_attribute& attribute) {
    int32_t value = 0;
    if (!PatcherSpace::TryParseDecimalInt32(attribute.value(), value)) {
        throw FormatError(std::string("version document: ") + attribute.name() + " \"" + attribute.value() +
                          "\" is not a 32-bit decimal number");
    }
    return value;
}

// Only the exact text "true" counts: "True", "1" and an absent attribute all give false.
bool IsTrue(const pugi::xml_attribute& attribute) { return attribute && std::string_view(attribute.value()) == "true"; }

// The update method's three attributes by the rule of `update` and of its matching child.
void TakeUpdateMethod(const pugi::xml_node& element, ProgramUpdate::VersionParam& param) {
    // The two attributes behave differently when absent. A missing url clears the one taken
    // earlier, while a missing md5 keeps it: a channel child with neither leaves an empty URL
    // beside the md5 of `update`.
    if (const pugi::xml_attribute url = element.attribute("url")) {
        param.updateUrl = url.value();
    } else {
        param.updateUrl = std::string();
    }
    if (const pugi::xml_attribute md5 = element.attribute("md5")) param.updateMd5 = md5.value();
}

}  // namespace

// Values are stored as they are read, so an exception leaves those before the bad spot already set
// in `param`, the environment and the manager.
void ProgramUpdate::ReadVersionDocument(const std::string& text, const ProgramVersionInfo& installed,
                                        VersionParam& param, MaintenanceInfo& maintenance) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()) || !doc.document_element()) {
        throw FormatError("version document: not well-formed XML");
    }
    UpdateEnvironment& env = UpdateEnvironment::Current();
    GameUpdateManager& manager = GameUpdateManager::Instance();
    const pugi::xml_node root = doc.document_element();

    // `value` has to be a number, or the document is rejected. `compatible_version` only has to be
    // present: text such as "abc" falls back to 0.
    param.newestVersion = Decimal(Required(root, "value"));
    int32_t compatible = 0;
    param.compatibleVersion =
        PatcherSpace::TryParseDecimalInt32(Required(root, "compatible_version").value(), compatible) ? compatible : 0;
    // Both evaluation flags are only ever raised here, so a document without them leaves an
    // earlier true in place. m_isEvaluation has two ways in: the attribute itself, or an
    // evaluation_version equal to the installed description name, for example "1.4.2" on both
    // sides.
    if (IsTrue(root.attribute("evaluation"))) m_isEvaluation = true;
    if (const pugi::xml_attribute evaluationVersion = root.attribute("evaluation_version")) {
        manager.SetEvaluationVersion(evaluationVersion.value());
        if (installed.descriptionName == evaluationVersion.value()) m_isEvaluation = true;
    }
    const pugi::xml_attribute evaluationUpdate = root.attribute("evaluation_update");
    if (IsTrue(evaluationUpdate)) m_EvaluationUpdate = true;
    VornicEngine::Debug::LogWarningFormat(
        "m_isEvaluation {0}, m_EvaluationUpdate: {1}, evUpNode.ToString() [{2}]", m_isEvaluation, m_EvaluationUpdate,
        evaluationUpdate ? std::string(evaluationUpdate.value()) : std::string("NULL"));
    param.minimumResourceVersion = Required(root, "minimum_resource_version").value();
    if (const pugi::xml_attribute logLevel = root.attribute("log_level")) {
        const int32_t level = Decimal(logLevel);
        // A level of 6 or -1 is ignored and the current one stays, but text that is not a number
        // has already raised an error in Decimal.
        if (level >= 0 && level <= 5) env.SetWriteLogLevel(level);
    }
    if (IsTrue(root.attribute("ios_official"))) env.SetisiOSOfficial(true);

    // The attributes of `update` serve as the default for every channel; the first child whose
    // channel_id equals this program's channel then overrides them.
    if (const pugi::xml_node update = root.child("update")) {
        if (const pugi::xml_attribute method = update.attribute("method")) param.updateMethod = method.value();
        TakeUpdateMethod(update, param);
        const std::string channel = env.GetChannelID();
        for (const pugi::xml_node child : update.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!child.first_attribute()) {
                throw FormatError(std::string("version document: a child of update without attributes: ") +
                                  child.name());
            }
            // value() gives "" for an absent attribute, so the second test keeps an empty channel
            // ID from matching a child that names no channel.
            if (channel != child.attribute("channel_id").value() || !child.attribute("channel_id")) continue;
            param.updateMethod = Required(child, "method").value();
            TakeUpdateMethod(child, param);
            break;
        }
    }

    const pugi::xml_node description = RequiredChild(root, "description");
    param.newestVersionShowName = Required(description, "name").value();
    param.newestVersionContent = Required(description, "content").value();

    const pugi::xml_node maintenanceNode = RequiredChild(root, "maintenance");
    // The attribute must be there, yet any text but "true" means no maintenance.
    maintenance.status = IsTrue(Required(maintenanceNode, "status"));
    maintenance.reason = Required(maintenanceNode, "reason").value();

    const pugi::xml_node resourceUpdate = RequiredChild(root, "resource_update");
    manager.SetPackPrefix(Required(resourceUpdate, "packprefix").value());
    manager.SetPackext(Required(resourceUpdate, "packext").value());
    manager.SetProject(Required(resourceUpdate, "project").value());
    manager.SetAddress(Required(resourceUpdate, "address").value());
    // These three are optional: when one is absent its setter is not called and the manager keeps
    // what it had.
    if (const auto a = resourceUpdate.attribute("backup_address")) manager.SetBackupAddress(a.value());
    if (const auto a = resourceUpdate.attribute("backup_ip")) manager.SetBackupIP(a.value());
    if (const auto a = resourceUpdate.attribute("announcement_address")) manager.SetAnnouncementAddress(a.value());
}
