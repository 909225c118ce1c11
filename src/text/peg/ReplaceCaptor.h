#pragma once
// VadEvu::ReplaceCaptor: captors that rewrite text. A grammar decorated with them is matched, then its
// captures are replayed with a sink as the process parameter; the sink receives the matched text
// where nothing replaces it and each captor's replacement where one does:
//     ((body) / RemainByDefault(null)) / Root()
// RemainByDefault and CleanByDefault hand their own sink to the captures inside them (keeping or
// dropping the text between them); Replace, Remove and Remain must have no replace captors inside.
// A captor whose environment is not a sink raises PatternException.

#include <functional>
#include <string>

#include "system/Text/StringBuilder.h"
#include "text/peg/Captor.h"

namespace VadEvu::ReplaceCaptor {

using Id = System::Ref<System::Object>;

class IStringSink : public System::Object {
    SYSTEM_TYPE(IStringSink, System::Object, "VadEvu.ReplaceCaptor+IStringSink")
public:
    virtual void BeginAppend(const Substring& capture, const Id& replacementId) = 0;
    virtual void Append(const std::u16string& str, int startIndex, int length) = 0;
    virtual void EndAppend(const Substring& capture) = 0;
};

using ReplaceDelegate =
    std::function<std::u16string(const Substring& capture, const System::Ref<System::Object>& processParam)>;

class StringBuilderSink final : public IStringSink {
    SYSTEM_TYPE(StringBuilderSink, IStringSink, "VadEvu.ReplaceCaptor+StringBuilderSink")
public:
    explicit StringBuilderSink(System::Ref<System::Text::StringBuilder> builder)
        : m_stringBuilder(std::move(builder)) {}
    const System::Ref<System::Text::StringBuilder>& StringBuilder() const noexcept { return m_stringBuilder; }
    void BeginAppend(const Substring&, const Id&) override {}
    void Append(const std::u16string& str, int startIndex, int length) override;
    void EndAppend(const Substring&) override {}

private:
    System::Ref<System::Text::StringBuilder> m_stringBuilder;
};

// A captor that reads its sink from the environment.
class SinkCaptor : public ICaptor {
public:
    explicit SinkCaptor(Id id) : m_id(std::move(id)) {}
    const Id& ReplacementId() const noexcept { return m_id; }

protected:
    static IStringSink& SinkOf(const ICaptorState& state);

    Id m_id;
};

// Replaces the capture by a fixed string (Remove: the empty string).
class SimpleReplaceCaptor final : public SinkCaptor {
public:
    SimpleReplaceCaptor(std::u16string replacement, Id id)
        : SinkCaptor(std::move(id)), m_replacement(std::move(replacement)) {}
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState&, const System::Ref<System::Object>&) override {}

private:
    std::u16string m_replacement;
};

// Replaces the capture by what the delegate returns for it.
class DelegateReplaceCaptor final : public SinkCaptor {
public:
    DelegateReplaceCaptor(ReplaceDelegate replacement, Id id)
        : SinkCaptor(std::move(id)), m_replacement(std::move(replacement)) {}
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState&, const System::Ref<System::Object>&) override {}

private:
    ReplaceDelegate m_replacement;
};

// Emits the captured text itself.
class RemainCaptor final : public SinkCaptor {
public:
    using SinkCaptor::SinkCaptor;
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState&, const System::Ref<System::Object>&) override {}
};

// Keeps the text its nested replacements do not cover.
class RemainByDefaultCaptor final : public SinkCaptor {
public:
    class Sink final : public IStringSink {
        SYSTEM_TYPE(Sink, IStringSink, "VadEvu.ReplaceCaptor+RemainByDefaultCaptor+Sink")
    public:
        Sink(System::Ref<IStringSink> baseSink, int currentPosition, Id id)
            : m_baseSink(std::move(baseSink)), m_currentPosition(currentPosition), m_id(std::move(id)) {}
        void BeginAppend(const Substring& capture, const Id& replacementId) override;
        void Append(const std::u16string& str, int startIndex, int length) override;
        void EndAppend(const Substring& capture) override { m_currentPosition = capture.End(); }
        // Passes the subject's text from the current position up to `end` to the base sink.
        void CopyUpTo(const Substring& capture, int end);

    private:
        System::Ref<IStringSink> m_baseSink;
        int m_currentPosition;
        Id m_id;
    };

    using SinkCaptor::SinkCaptor;
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState& state, const System::Ref<System::Object>& childEnvironment) override;
};

// Drops the text its nested replacements do not cover.
class CleanByDefaultCaptor final : public SinkCaptor {
public:
    class Sink final : public IStringSink {
        SYSTEM_TYPE(Sink, IStringSink, "VadEvu.ReplaceCaptor+CleanByDefaultCaptor+Sink")
    public:
        Sink(System::Ref<IStringSink> baseSink, Id id) : m_baseSink(std::move(baseSink)), m_id(std::move(id)) {}
        void BeginAppend(const Substring&, const Id&) override {}
        void Append(const std::u16string& str, int startIndex, int length) override {
            m_baseSink->Append(str, startIndex, length);
        }
        void EndAppend(const Substring&) override {}

    private:
        System::Ref<IStringSink> m_baseSink;
        Id m_id;
    };

    using SinkCaptor::SinkCaptor;
    System::Ref<System::Object> PreProcess(ICaptorState& state) override;
    void PostProcess(ICaptorState& state, const System::Ref<System::Object>& childEnvironment) override;
};

// The base of a caller's own rewriting captor: it emits its replacement with Append between the
// BeginAppend and EndAppend the base makes.
class CustomCaptor : public SinkCaptor {
public:
    CustomCaptor() : SinkCaptor(nullptr) {}
    explicit CustomCaptor(Id id) : SinkCaptor(std::move(id)) {}
    System::Ref<System::Object> PreProcess(ICaptorState& state) final;
    void PostProcess(ICaptorState& state, const System::Ref<System::Object>& childEnvironment) final;

protected:
    virtual System::Ref<System::Object> OnPreProcess(IStringSink& sink, ICaptorState& captorState) = 0;
    virtual void OnPostProcess(IStringSink& sink, ICaptorState& captorState,
                               const System::Ref<System::Object>& childEnvironment) = 0;
};

// Turns the process parameter into the environment of everything inside it.
class ForwardProcessParamCaptor final : public ICaptor {
public:
    static const System::Ref<ICaptor>& Instance();
    System::Ref<System::Object> PreProcess(ICaptorState& state) override { return state.ProcessParam(); }
    void PostProcess(ICaptorState&, const System::Ref<System::Object>&) override {}
};

System::Ref<IStringSink> Sink(System::Ref<System::Text::StringBuilder> builder);
const System::Ref<ICaptor>& Root();
System::Ref<ICaptor> Replace(std::u16string replacement, Id id);
System::Ref<ICaptor> Remove(Id id);
System::Ref<ICaptor> Replace(ReplaceDelegate replacement, Id id);
System::Ref<ICaptor> Remain(Id id);
System::Ref<ICaptor> RemainByDefault(Id id);
System::Ref<ICaptor> CleanByDefault(Id id);
void Append(IStringSink& sink, const std::u16string& str);
void Append(IStringSink& sink, const Substring& substr);

}  // namespace VadEvu::ReplaceCaptor
