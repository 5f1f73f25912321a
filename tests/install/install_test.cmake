# Installs the build into PREFIX and runs the installed programs from there: pallet-report
# demo-db and render, then pallet-host with --snapshot-dir, which loads libpalletreport.so with
# dlopen. The dynamic loader's own trace (LD_DEBUG=libs) tells where each of our libraries came
# from: all of them must come from PREFIX.

# Runs an installed program under the loader's trace and fails on a non-zero exit; `loaded` gets
# the trace lines of our libraries' start-up.
function(run_installed loaded)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH LD_DEBUG=libs ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nexit ${rc}\n${out}\n${err}")
  endif()
  string(REGEX MATCHALL "calling init: [^\n]*libpallet[^\n]*" lines "${err}")
  set(${loaded} "${lines}" PARENT_SCOPE)
endfunction()

# Fails unless each library named was loaded, and every one of ours came from PREFIX.
function(expect_from_prefix program loaded)
  foreach(library IN LISTS ARGN)
    string(FIND "${loaded}" "${library}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${program} did not load ${library}:\n${loaded}")
    endif()
  endforeach()
  foreach(line IN LISTS loaded)
    string(FIND "${line}" "calling init: ${PREFIX}/" at)
    if(NOT at EQUAL 0)
      message(FATAL_ERROR "${program} loaded a library from outside ${PREFIX}: ${line}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(tool ${PREFIX}/${BINDIR}/pallet-report)
run_installed(loaded ${tool} demo-db --out ${PREFIX}/demo.db --boxes 1000)
expect_from_prefix(pallet-report "${loaded}" libpalletdb.so.1)
run_installed(loaded ${tool} render --db ${PREFIX}/demo.db --pdf ${PREFIX}/report.pdf)
execute_process(COMMAND ${QPDF} --check ${PREFIX}/report.pdf RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed pallet-report wrote a PDF that qpdf --check refuses")
endif()

run_installed(loaded ${PREFIX}/${BINDIR}/pallet-host --db ${PREFIX}/demo.db
              --snapshot-dir ${PREFIX}/pictures)
expect_from_prefix(pallet-host "${loaded}" libpalletdb.so.1 libpalletreport.so.1)
foreach(picture host.png report.png)
  if(NOT EXISTS ${PREFIX}/pictures/${picture})
    message(FATAL_ERROR "the installed pallet-host made no ${picture}")
  endif()
endforeach()
