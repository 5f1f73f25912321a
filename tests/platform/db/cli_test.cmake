# pallet-report sql and translate from the shell: CSV output, exit codes. (execute_process reads
# the CRLF line ends of the CSV as plain line feeds.)
function(run expected_rc)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "exit ${rc} (wanted ${expected_rc}) for ${ARGN}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

set(db ${WORK}/cli_test.db)
file(REMOVE ${db} ${db}-wal ${db}-shm)
run(0 ${TOOL} demo-db --out ${db} --boxes 50)

run(0 ${TOOL} sql --db ${db} "select decode(1,1,'a') x from dual")
if(NOT out STREQUAL "X\na\n")
  message(FATAL_ERROR "unexpected CSV: [${out}]")
endif()

run(0 ${TOOL} sql --db ${db} -p n=float:10.0 -p d=date:2024-05-01 -p t=text:a,b
    "select :n n, 0.5 h, :d d, :t t, null z, 'diz \"oi\"' q from dual")
if(NOT out STREQUAL "N,H,D,T,Z,Q\n10,0.5,2024-05-01 00:00:00,\"a,b\",,\"diz \"\"oi\"\"\"\n")
  message(FATAL_ERROR "unexpected CSV: [${out}]")
endif()

run(0 ${TOOL} sql --db ${db} -p k=int:4 "DELETE MORVA.CLAUSULA_IN WHERE CHAVE = :k"
    "INSERT INTO MORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:k, 7)" "select count(*) n from morva.clausula_in where chave = :k")
if(NOT out STREQUAL "N\n1\n")
  message(FATAL_ERROR "statements did not share one session: [${out}]")
endif()

# A query behind comments and an opening parenthesis still prints its rows.
run(0 ${TOOL} sql --db ${db} "/* the count */ -- of one row\n(select 1 n from dual)")
if(NOT out STREQUAL "N\n1\n")
  message(FATAL_ERROR "a query after comments printed no rows: [${out}]")
endif()

run(1 ${TOOL} sql --db ${db} "select nada from dual")
if(NOT err MATCHES "ORA-00904")
  message(FATAL_ERROR "no ORA message: ${err}")
endif()
run(2 ${TOOL} sql --db ${db})
run(2 ${TOOL} sql "select 1 from dual")
run(2 ${TOOL} sql --db ${db} -p n=float:dez "select :n from dual")
run(2 ${TOOL} nada)

run(0 ${TOOL} translate "select p.id_pallet from morva_pcp.pallet p, morva_mat.camara c where p.id_camara = c.id_camara(+)")
if(NOT out MATCHES "LEFT JOIN \"morva_mat.camara\"")
  message(FATAL_ERROR "translation without the outer join: ${out}")
endif()
