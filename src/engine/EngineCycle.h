#pragma once

namespace tessaro {

// Whether an engine cycle is open: JovInitializeTessaro succeeded and was not finalised since.
bool isEngineInitialized();

}  // namespace tessaro
