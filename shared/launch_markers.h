// The program names of the chain and the tokens that keep the front end and the
// browser from being started by hand.
#pragma once

namespace qiv::shared {

inline constexpr const char* kFrontEndProgram = "qivovl1";
inline constexpr const char* kBackEndProgram = "qivovl2";
inline constexpr const char* kBrowserProgram = "qivovl3";

/// Argument 1 of the front end (5 printable characters). The launcher script
/// `qiv` passes the same token.
inline constexpr const char* kFrontEndMarker = "QVfe5";
/// Argument 2 of the browser (4 printable characters).
inline constexpr const char* kBrowserMarker = "QVbr";

}  // namespace qiv::shared
