# Run while installing (see pellunato_install_configured): configures
# PELLUNATO_TEMPLATE into PELLUNATO_CONFIGURED with the prefix of this
# installation. A template may name
#   @PELLUNATO_INSTALLED_BINARY@  the game binary, written as a desktop
#                                 entry's Exec line wants it
#   @PELLUNATO_INSTALLED_BINDIR@  the folder of the command-line programs
set(PELLUNATO_INSTALLED_BINDIR "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")

# An Exec argument that holds a space or another reserved character goes in
# double quotes, inside which " ` $ and \ are escaped with a backslash; the
# file's own string escaping then doubles every backslash, and % is doubled
# as no field code.
function(desktop_exec_argument path out)
  if(path MATCHES "[] \t\"'\\><~|&;$*?#()`%[]")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" path "${path}")
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "%" "%%" path "${path}")
    set(path "\"${path}\"")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
desktop_exec_argument("${CMAKE_INSTALL_PREFIX}/${PELLUNATO_INSTALL_BINDIR}/pellunato"
                      PELLUNATO_INSTALLED_BINARY)

configure_file("${PELLUNATO_TEMPLATE}" "${PELLUNATO_CONFIGURED}" @ONLY)
