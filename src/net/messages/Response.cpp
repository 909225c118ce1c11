/*
 * Writes and reads the login answer, and wipes its secret fields on request.
 */
#include "net/messages/Response.h"

#include <string.h>

namespace VASK {
namespace {

void WipeOctets(Common::Octets& o) {
    auto& storage = o.buffer();
    // A plain memset before clear() could be optimised away; explicit_bzero is not. It runs first,
    // while the buffer still has its full size.
    if (!storage.empty()) explicit_bzero(storage.data(), storage.size());
    o.clear();
}

}  // namespace

Common::OctetsStream& Response::marshal(Common::OctetsStream& os) const {
    os.marshal(identity).marshal(userid).marshal(algo).marshal(response);
    // The cast picks the overload for octets, which matches unmarshal_OctetsStream on the reading
    // side.
    return os.marshal(static_cast<const Common::Octets&>(device_info));
}

Common::OctetsStream& Response::unmarshal(Common::OctetsStream& os) {
    os.unmarshal(identity);
    userid = os.unmarshal_int();
    algo = os.unmarshal_sbyte();
    os.unmarshal(response);
    device_info = os.unmarshal_OctetsStream();
    return os;
}

void Response::Wipe() {
    WipeOctets(identity);
    WipeOctets(response);
}

}  // namespace VASK
