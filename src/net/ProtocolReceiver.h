#pragma once
// The receiving end of a decoded message: a manager that a message hands itself to (Protocol::Process).

namespace VASK::IO {

class Protocol;
class Session;

class ProtocolReceiver {
public:
    virtual ~ProtocolReceiver() = default;
    virtual void OnRecvProtocol(Session* session, Protocol* protocol) = 0;
};

}  // namespace VASK::IO
