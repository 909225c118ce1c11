/*
 * Keeps one connection's bytes and stream filters between the channel and the protocol code. Input
 * moves received bytes from ibuffer through isec into isecbuf, and Output passes bytes through
 * osec into obuffer. Both expect the caller to hold ilock, while the filter setters and the
 * channel accessors take it themselves.
 */
#include "net/io/NetSession.h"

#include <algorithm>

#include "net/io/PollIO.h"
#include "net/security/Security.h"

namespace VASK::IO {

using Common::Security::Security;

NetSession::NetSession()
    : ibuffer(DEFAULTIOBUF),
      obuffer(DEFAULTIOBUF),
      isecbuf(DEFAULTIOBUF),
      isec(Security::Create("NULLSECURITY")),
      osec(Security::Create("NULLSECURITY")) {}

NetSession::NetSession(int32_t isize, int32_t osize, int32_t ssize, const Security& in, const Security& out)
    : ibuffer(isize), obuffer(osize), isecbuf(ssize), isec(in.Clone()), osec(out.Clone()) {}

NetSession::~NetSession() { WipeBuffers(); }

void NetSession::InitSession() {
    std::lock_guard guard(ilock);
    ibuffer.reserve(INPUT_BUFFER_MAX);
    obuffer.reserve(OUTPUT_BUFFER_MAX);
    isec = Security::Create("");
    isec->SetParameter(Common::Octets());
    osec = Security::Create("");
    osec->SetParameter(Common::Octets());
}

void NetSession::SetISecurity(std::string_view type, const Common::Octets& key) {
    Ref<Security> filter = Security::Create(type);
    // The filter is made and keyed before the lock is taken, so the lock covers just the swap and
    // an exception up to here leaves the old filter in place.
    filter->SetParameter(key);
    std::lock_guard guard(ilock);
    isec = std::move(filter);
}

void NetSession::SetOSecurity(std::string_view type, const Common::Octets& key) {
    Ref<Security> filter = Security::Create(type);
    filter->SetParameter(key);
    std::lock_guard guard(ilock);
    osec = std::move(filter);
}

bool NetSession::Output(Common::Octets& data) {
    // The sum is taken in 64 bits so that it cannot wrap. With a capacity of 65536 and 65000 bytes
    // queued, 536 more fit and 537 are refused.
    if (static_cast<int64_t>(obuffer.size()) + data.size() > obuffer.capacity()) return false;
    // Once filtered the bytes must go out: a stateful filter has already moved on. (Only a filter
    // that grows its data could overflow the buffer here; the client's output filter never does.)
    osec->Update(data);
    obuffer.append(data.data(), static_cast<size_t>(data.size()));
    return true;
}

Common::Octets& NetSession::Input() {
    isec->Update(ibuffer);
    isecbuf.append(ibuffer.data(), static_cast<size_t>(ibuffer.size()));
    // Emptied so that no byte passes the filter twice; isecbuf is appended to, so bytes left
    // undecoded by an earlier call stay in front.
    ibuffer.clear();
    return isecbuf;
}

void NetSession::setPeerAddress(const sockaddr_storage& address) {
    std::lock_guard guard(ilock);
    peeraddress = address;
}

sockaddr_storage NetSession::getPeerAddress() {
    std::lock_guard guard(ilock);
    return peeraddress;
}

Ref<PollIO> NetSession::AssocIO() {
    std::lock_guard guard(ilock);
    return assoc_io;
}

void NetSession::AttachIO(Ref<PollIO> io) {
    std::lock_guard guard(ilock);
    assoc_io = std::move(io);
}

void NetSession::DetachIO(const PollIO* io) {
    std::lock_guard guard(ilock);
    // The comparison keeps a late close of an old channel from dropping a newer one attached
    // since.
    if (assoc_io.Get() == io) assoc_io.Reset();
}

void NetSession::WipeBuffers() {
    std::lock_guard guard(ilock);
    for (Common::Octets* b : {&ibuffer, &obuffer, &isecbuf}) {
        std::fill(b->buffer().begin(), b->buffer().end(), uint8_t{0});
        b->clear();
    }
}

}  // namespace VASK::IO
