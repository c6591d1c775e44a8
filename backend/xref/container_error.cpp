// The per-class handler slots of the containers and their default handler.
#include "backend/xref/container_error.h"

#include <array>
#include <cstddef>

#include "shared/run_ended.h"

namespace qiv::xref {

namespace {

// The handler slots are state of the container classes themselves: one per
// class, shared by every object of that class.
std::array<ContainerErrorHandler, 3> handlers = {
    defaultContainerErrorHandler, defaultContainerErrorHandler, defaultContainerErrorHandler};

std::size_t slot(ContainerClass owner) { return static_cast<std::size_t>(owner); }

}  // namespace

std::string formatContainerError(int code, std::string_view message) {
  std::string text;
  text.push_back('(');
  text.append(std::to_string(code));
  text.append(") ");
  text.append(message);
  text.push_back('\n');
  return text;
}

void defaultContainerErrorHandler(int code, std::string_view message) {
  shared::QivfinishStatus(formatContainerError(code, message));
}

ContainerErrorHandler setContainerErrorHandler(ContainerClass owner,
                                               ContainerErrorHandler handler) {
  ContainerErrorHandler previous = handlers[slot(owner)];
  handlers[slot(owner)] = handler != nullptr ? handler : defaultContainerErrorHandler;
  return previous;
}

void raiseContainerError(ContainerClass owner, int code, std::string_view message) {
  handlers[slot(owner)](code, message);
}

}  // namespace qiv::xref
