// Requests that fail on the X display server, made on connections of the test's own. Xlib's names
// clash with the Win32 ones, so its headers stay in x_requests.cpp.
#pragma once

#include <cstddef>
#include <string>

namespace x_requests {

// Requests naming a resource destroyed just before on the same connection: each fails with an
// error about a resource the server does not know.
std::size_t gone_resource_request_count();
std::string gone_resource_request_name(std::size_t index);
// Opens a connection, makes and destroys the resource, makes request `index` and waits for the
// server's answer to it. False when no connection could be made.
bool make_gone_resource_request(std::size_t index);

// Asks for the name of an atom that does not exist (BadAtom) and waits for the answer.
bool make_unknown_atom_request();

// A handler of the program's own, set as a program sets it before its first window; it counts
// the errors that reach it.
void set_program_handler();
int program_handler_calls();

} // namespace x_requests
