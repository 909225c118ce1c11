/*
 * Rewrites matched text by replaying captures into a string sink. Each captor finds its sink in
 * the environment of its state, announces its capture with BeginAppend, emits text and closes with
 * EndAppend. The by-default captors wrap that sink in one of their own and return it from
 * PreProcess as the environment for the captures inside, then close the outer capture in
 * PostProcess. Offsets refer to the whole subject, and the remain-by-default sink relies on
 * captures arriving from left to right.
 */
#include "text/peg/ReplaceCaptor.h"

#include "text/peg/ParameterChecker.h"
#include "text/peg/PatternException.h"

namespace VadEvu::ReplaceCaptor {

using System::Ref;

namespace {

// The begin and end calls are made even for empty text, because an enclosing sink uses them to
// track which part of the subject is covered.
void EmitWhole(IStringSink& sink, const Substring& capture, const Id& id, const std::u16string& text) {
    sink.BeginAppend(capture, id);
    Append(sink, text);
    sink.EndAppend(capture);
}

}  // namespace

void StringBuilderSink::Append(const std::u16string& str, int startIndex, int length) {
    m_stringBuilder->Append(str, static_cast<std::size_t>(startIndex), static_cast<std::size_t>(length));
}

IStringSink& SinkCaptor::SinkOf(const ICaptorState& state) {
    // The last type found to be a sink: a replay asks about the same few environments again and
    // again, and a type lives as long as the program.
    thread_local const System::Type* t_sinkType = nullptr;
    System::Object* environment = state.Environment().Get();
    // A null environment and one that is not a sink both fall through to the throw. The remembered
    // type saves the subclass test, and the cast is reached only after one of the two tests has
    // passed.
    if (environment != nullptr) {
        const System::Type& type = environment->GetType();
        if (&type == t_sinkType || type.IsSubclassOrSame(IStringSink::StaticType())) {
            t_sinkType = &type;
            return static_cast<IStringSink&>(*environment);
        }
    }
    throw PatternException("replace captor needs a string sink as its environment");
}

Ref<System::Object> SimpleReplaceCaptor::PreProcess(ICaptorState& state) {
    EmitWhole(SinkOf(state), state.Capture(), m_id, m_replacement);
    return nullptr;
}

Ref<System::Object> DelegateReplaceCaptor::PreProcess(ICaptorState& state) {
    IStringSink& sink = SinkOf(state);
    const Substring& capture = state.Capture();
    // The delegate runs before EmitWhole is entered, so if it throws, the sink has not yet seen
    // BeginAppend.
    EmitWhole(sink, capture, m_id, m_replacement(capture, state.ProcessParam()));
    return nullptr;
}

Ref<System::Object> RemainCaptor::PreProcess(ICaptorState& state) {
    IStringSink& sink = SinkOf(state);
    const Substring& capture = state.Capture();
    sink.BeginAppend(capture, m_id);
    Append(sink, capture);
    sink.EndAppend(capture);
    return nullptr;
}

// Copies the gap between the last covered position and end, then moves the position there. When
// the two are equal, as with adjacent captures, nothing is sent.
void RemainByDefaultCaptor::Sink::CopyUpTo(const Substring& capture, int end) {
    if (end > m_currentPosition) m_baseSink->Append(*capture.WholeString(), m_currentPosition, end - m_currentPosition);
    m_currentPosition = end;
}

void RemainByDefaultCaptor::Sink::BeginAppend(const Substring& capture, const Id&) {
    CopyUpTo(capture, capture.Begin());
}

void RemainByDefaultCaptor::Sink::Append(const std::u16string& str, int startIndex, int length) {
    m_baseSink->Append(str, startIndex, length);
}

// The new sink starts at the beginning of this capture. For "abcdef" captured whole, with "X"
// replacing offsets 2 to 4, BeginAppend copies "ab", "X" is passed on, EndAppend moves the
// position to 4 and PostProcess copies "ef", giving "abXef".
Ref<System::Object> RemainByDefaultCaptor::PreProcess(ICaptorState& state) {
    Ref<IStringSink> base(&SinkOf(state));
    const Substring& capture = state.Capture();
    Ref<IStringSink> own(new Sink(base, capture.Begin(), m_id));
    // If the outer sink also keeps text by default, this makes it copy what lies before this
    // capture.
    base->BeginAppend(capture, m_id);
    return own;
}

void RemainByDefaultCaptor::PostProcess(ICaptorState& state, const Ref<System::Object>& childEnvironment) {
    auto* own = System::As<Sink>(childEnvironment.Get());
    if (own == nullptr) throw PatternImplementException("remain-by-default captor lost its sink");
    const Substring& capture = state.Capture();
    // The tail after the last nested capture must go out before the outer sink is told that the
    // capture has ended.
    own->CopyUpTo(capture, capture.End());
    SinkOf(state).EndAppend(capture);
}

Ref<System::Object> CleanByDefaultCaptor::PreProcess(ICaptorState& state) {
    Ref<IStringSink> base(&SinkOf(state));
    Ref<IStringSink> own(new Sink(base, m_id));
    base->BeginAppend(state.Capture(), m_id);
    return own;
}

// The child sink is ignored because uncovered text is dropped, so there is no tail to copy.
void CleanByDefaultCaptor::PostProcess(ICaptorState& state, const Ref<System::Object>&) {
    SinkOf(state).EndAppend(state.Capture());
}

Ref<System::Object> CustomCaptor::PreProcess(ICaptorState& state) {
    IStringSink& sink = SinkOf(state);
    sink.BeginAppend(state.Capture(), m_id);
    return OnPreProcess(sink, state);
}

void CustomCaptor::PostProcess(ICaptorState& state, const Ref<System::Object>& childEnvironment) {
    IStringSink& sink = SinkOf(state);
    // Runs before EndAppend so that a derived captor can still emit text here, after the captures
    // inside it have been replayed.
    OnPostProcess(sink, state, childEnvironment);
    sink.EndAppend(state.Capture());
}

// One instance serves every caller, since the class adds no fields and reads the parameter from
// the state it is given.
const Ref<ICaptor>& ForwardProcessParamCaptor::Instance() {
    static const Ref<ICaptor> s_instance(new ForwardProcessParamCaptor());
    return s_instance;
}

Ref<IStringSink> Sink(Ref<System::Text::StringBuilder> builder) {
    ParameterChecker::CheckNotNull(builder.Get(), 1);
    return Ref<IStringSink>(new StringBuilderSink(std::move(builder)));
}

const Ref<ICaptor>& Root() { return ForwardProcessParamCaptor::Instance(); }

Ref<ICaptor> Replace(std::u16string replacement, Id id) {
    return Ref<ICaptor>(new SimpleReplaceCaptor(std::move(replacement), std::move(id)));
}

// Emits empty text but still marks the capture as covered, so inside RemainByDefault removing
// offsets 2 to 4 of "abcdef" leaves "abef".
Ref<ICaptor> Remove(Id id) { return Replace(std::u16string(), std::move(id)); }

Ref<ICaptor> Replace(ReplaceDelegate replacement, Id id) {
    ParameterChecker::CheckNotNull(replacement ? &replacement : nullptr, 1);
    return Ref<ICaptor>(new DelegateReplaceCaptor(std::move(replacement), std::move(id)));
}

Ref<ICaptor> Remain(Id id) { return Ref<ICaptor>(new RemainCaptor(std::move(id))); }
Ref<ICaptor> RemainByDefault(Id id) { return Ref<ICaptor>(new RemainByDefaultCaptor(std::move(id))); }
Ref<ICaptor> CleanByDefault(Id id) { return Ref<ICaptor>(new CleanByDefaultCaptor(std::move(id))); }

void Append(IStringSink& sink, const std::u16string& str) { sink.Append(str, 0, static_cast<int>(str.size())); }

void Append(IStringSink& sink, const Substring& substr) {
    // Skips an empty capture, while the string overload above passes even an empty string on to
    // the sink.
    if (substr.Length() > 0) sink.Append(*substr.WholeString(), substr.Begin(), substr.Length());
}

}  // namespace VadEvu::ReplaceCaptor
