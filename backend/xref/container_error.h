// How the containers report a failure: one replaceable handler per container
// class, whose default ends the back end's run with a one-line status.
#pragma once

#include <string>
#include <string_view>

namespace qiv::xref {

/// Receives a container's error code and message. A handler that returns lets
/// the failed operation return its failure result; the container is then as it
/// was before the call.
using ContainerErrorHandler = void (*)(int code, std::string_view message);

/// The status line of a container error: "(code) message\n".
std::string formatContainerError(int code, std::string_view message);

/// The handler every class starts with: ends the run (shared::QivfinishStatus)
/// with the status line of formatContainerError. Also the run's out-of-memory
/// action, with code 1 and "Ran out of memory.".
[[noreturn]] void defaultContainerErrorHandler(int code, std::string_view message);

/// The three container classes, each with its own handler slot.
enum class ContainerClass { avlTree, dList, dynMem };

/// Installs `handler` for the class (a null handler installs the default) and
/// returns the one it replaces.
ContainerErrorHandler setContainerErrorHandler(ContainerClass owner, ContainerErrorHandler handler);

/// Calls the class's handler.
void raiseContainerError(ContainerClass owner, int code, std::string_view message);

}  // namespace qiv::xref
