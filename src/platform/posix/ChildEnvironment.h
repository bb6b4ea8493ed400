#pragma once

namespace os {

// The environment the programs this process starts are given: the process's
// own, unless a part of it was changed for this process alone (see
// VideoStartEnvironment), in which case the environment as it was before.
char** ChildEnvironment();
// `environment` must stay valid until it is set back to null.
void SetChildEnvironment(char** environment);

}  // namespace os
