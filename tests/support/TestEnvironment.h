#pragma once

namespace tbx::test {

// Runs before the Qt application exists: no display needed, a private runtime
// folder, and Qt's test locations so no test touches the user's own settings.
void prepareTestEnvironment();

} // namespace tbx::test
