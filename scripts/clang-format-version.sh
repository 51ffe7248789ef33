# The clang-format the tree is laid out with, named by its major version:
# another major version lays some code out otherwise, so a check with it
# would fail files that are laid out right. Debian names the package and the
# program alike. Sourced by scripts/check-format.sh, which calls it, and
# scripts/install-deps.sh, which installs it.
clang_format=clang-format-14
