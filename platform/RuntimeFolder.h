// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Qt keeps per-user runtime files in XDG_RUNTIME_DIR. A session started without a login manager (a
// container, an X server started by hand) leaves it unset, and Qt then warns on every start.

// A folder only this user may enter, in PARENT: PARENT/bunsu-warizan-UID when this call makes it or finds
// it a real folder of this user with mode 0700. While that name is taken by anything else, one fresh
// folder beside it, PARENT/bunsu-warizan-UID-XXXXXX, made by the first start and found again by every
// later one, so that starts do not leave a folder each. Empty when none can be made.
std::string PrivateRuntimeFolder(const std::string& parent);

// Points XDG_RUNTIME_DIR at a private folder in the temporary folder when the session set none.
void EnsureRuntimeFolder();
