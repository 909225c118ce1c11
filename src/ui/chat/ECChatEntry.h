#pragma once
// ECChatEntry: the chat side's set-up of the rich-text engine, done once by the start routine before
// the scripts' preload: the engine's logger (ECVornicLogger), the toolkit device, the link colours and
// click event, the resource loader, and the components chat markup may attach (ECTextItemComponent).

#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtLogger.h"

class ECChatEntry {
public:
    // Writes the engine's messages to the engine log: Debug and Info as information ("[DEBUG]",
    // "[INFO]" followed directly by the message), Warning as a warning ("[WARN]"), Error as an
    // error ("[ERROR]"); any other level writes nothing.
    class ECVornicLogger final : public Kestrane::HtLogger {
        SYSTEM_TYPE(ECVornicLogger, Kestrane::HtLogger, "ECChatEntry+ECVornicLogger")
    public:
        void Log(Kestrane::HtLogLevel level, std::string_view message) override;
    };

    // `loader` is the asset manager's LoadResource, which the start-up hands in (this library sits
    // below the asset manager); the first loader given is kept and reused.
    static void Init(Kestrane::HtEngine::LoadResource loader = {});

private:
    static inline Kestrane::HtEngine::LoadResource s_loader;
};
