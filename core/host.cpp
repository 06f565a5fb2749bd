// SPDX-License-Identifier: Zlib
// The host the core calls, with a NullHost standing in until the game run installs its own.
#include "core/host.h"

#include "core/null_host.h"

namespace zelvik {
namespace {
// Keeps nothing, so that frames run without an installed host never accumulate samples.
NullHost make_fallback_host() {
    NullHost h;
    h.record_audio = false;
    return h;
}
NullHost fallback_host = make_fallback_host();
Host* current_host = &fallback_host;
}  // namespace

Host& host() {
    return *current_host;
}

void set_host(Host* h) {
    current_host = h ? h : &fallback_host;
}

}  // namespace zelvik
