# The tools the tests that drive windows through the accessibility tree (AT-SPI) need: a virtual
# display, a private session bus, xdotool, the AT-SPI bus launcher and the system Python with
# pyatspi. scripts/setup installs them all; a missing one stops the configure, so those tests
# never leave CI unnoticed.
find_program(XVFB_RUN xvfb-run REQUIRED)
find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)
find_program(XDOTOOL xdotool REQUIRED)
find_program(ATSPI_BUS_LAUNCHER at-spi-bus-launcher PATHS /usr/libexec /usr/lib/at-spi2-core
             REQUIRED)
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${SYSTEM_PYTHON} -c "import pyatspi" RESULT_VARIABLE PYATSPI_IMPORT
                OUTPUT_QUIET ERROR_QUIET)
if(NOT PYATSPI_IMPORT EQUAL 0)
  message(FATAL_ERROR "The system Python has no pyatspi (python3-pyatspi): run scripts/setup")
endif()
