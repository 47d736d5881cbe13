# A rules library that includes the message service, left out of the build.
# The test builds it and passes only on the compiler's "not found" for that
# header: an upward include must not compile, and must not fail for any
# other reason.
add_library(regla_que_avisa STATIC EXCLUDE_FROM_ALL capas/ReglaQueAvisa.cpp)
target_link_libraries(regla_que_avisa PRIVATE clients_rules)
target_compile_definitions(regla_que_avisa PRIVATE ${HALVORIN_MACROS_REGLAS})
target_precompile_headers(regla_que_avisa REUSE_FROM halvorin_pch_reglas)
set_property(GLOBAL APPEND PROPERTY HALVORIN_CAPAS regla_que_avisa=excluida)
add_test(NAME tst_capa_prohibida COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target regla_que_avisa)
set_tests_properties(tst_capa_prohibida PROPERTIES
  PASS_REGULAR_EXPRESSION "widgets/Mensajes\\.h: No such file or directory"
  ENVIRONMENT "LC_ALL=C;LANGUAGE=C"
  RESOURCE_LOCK arbol_de_compilacion)

# A rules library that calls the message service through a declaration of its
# own: it compiles, so the symbol check must refuse it.
add_library(regla_que_llama STATIC EXCLUDE_FROM_ALL capas/ReglaQueLlama.cpp)
target_link_libraries(regla_que_llama PRIVATE clients_rules)
target_compile_definitions(regla_que_llama PRIVATE ${HALVORIN_MACROS_REGLAS})
target_precompile_headers(regla_que_llama REUSE_FROM halvorin_pch_reglas)
set_property(GLOBAL APPEND PROPERTY HALVORIN_CAPAS regla_que_llama=excluida)
add_test(NAME tst_simbolo_prohibido COMMAND /bin/sh -c
         "\"$0\" --build \"$1\" --target regla_que_llama && /usr/bin/python3 \"$2\" --simbolos \"$1\" \"$3\" regla_que_llama"
         ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/scripts/comprobar_capas.py ${CMAKE_NM})
set_tests_properties(tst_simbolo_prohibido PROPERTIES
  PASS_REGULAR_EXPRESSION "regla_que_llama usa Mensajes::Error\\(QString const&, QString const&\\), que define la biblioteca de ventanas frame_mensajes"
  RESOURCE_LOCK arbol_de_compilacion)

# A rules library that reaches a window header by a relative path: the include
# is found, so only the guard every window header starts with can stop it.
add_library(regla_que_incluye_ventana STATIC EXCLUDE_FROM_ALL capas/ReglaQueIncluyeVentana.cpp)
target_link_libraries(regla_que_incluye_ventana PRIVATE clients_rules)
target_compile_definitions(regla_que_incluye_ventana PRIVATE ${HALVORIN_MACROS_REGLAS})
target_precompile_headers(regla_que_incluye_ventana REUSE_FROM halvorin_pch_reglas)
set_property(GLOBAL APPEND PROPERTY HALVORIN_CAPAS regla_que_incluye_ventana=excluida)
add_test(NAME tst_ventana_por_ruta COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target regla_que_incluye_ventana)
set_tests_properties(tst_ventana_por_ruta PROPERTIES
  PASS_REGULAR_EXPRESSION "#error \"Una unidad sin ventanas \\(reglas o capas bajas del marco\\) no incluye cabeceras de ventanas\\.\""
  ENVIRONMENT "LC_ALL=C;LANGUAGE=C"
  RESOURCE_LOCK arbol_de_compilacion)

# The table of which subsystem may use which, read on its own cases: the
# uses it must allow (every money subsystem on the ledger) and the ones it
# must refuse (a use outside the table, the ledger reading up).
add_test(NAME tst_capas_casos COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/comprobar_capas.py --casos)
