/*
 * Passes the command-line words after the program name to RunRegistryCommand and returns its
 * status as the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/registry/tool/registry_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return platform::registry::RunRegistryCommand(arguments, std::cout, std::cerr);
}
