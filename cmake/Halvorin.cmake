# Helpers every folder uses to declare its libraries and tests.
#
# halvorin_library(name [RULES] SOURCES stem... DEPENDS target... [QT comp...] [LIBS lib...]
#                  [ROOT folder])
#   One static library from <stem>.cpp/<stem>.h of the current folder
#   (a stem without a .cpp is a header of its own). RULES libraries must
#   not reach Qt Widgets: they get the precompiled header without it, and
#   the configure step fails if anything they link brings Qt Widgets in.
#   The library publishes its own headers and no others (see
#   halvorin_publicar), named from ROOT: by default frame/ for the frame
#   ("db/Consulta.h") and the source root elsewhere ("clients/rules/...").
# halvorin_test (tests/CMakeLists.txt) is the tests' counterpart:
#   halvorin_test(name source... LIBS library...) builds one QtTest
#   executable that links the test support and only the libraries it tests.

set_property(GLOBAL PROPERTY HALVORIN_REGLAS "")

# Unity builds: the units of a library or of a test program are compiled in
# batches, each batch one compiler run that includes its units one after the
# other. Every run pays for loading the precompiled Qt header and for
# instantiating the same Qt templates again, which costs several times most
# units' own code; batches cut those runs, what keeps the build inside its
# time on two cores. Units of one batch share one translation unit, so
# scripts/lotes_unidad.py keeps apart two units when one keeps to itself
# (anonymous namespace, file-scope static, macro) a name the other names, or
# when they declare an alias differently or have different using-directives.
# The batches are made when CMake configures: after giving a unit a
# file-local name another unit of its target names, configure again.
# -DHALVORIN_UNIDAD=OFF compiles every unit on its own.
option(HALVORIN_UNIDAD "Compilar las bibliotecas por lotes de unidades" ON)
set(HALVORIN_UNIDAD_LOTE 16 CACHE STRING "Unidades por lote de compilación")
# halvorin_lotes(salida fuente...): the sources in the order to compile
# them, each .cpp with its batch (the UNITY_GROUP property). The target made
# from them then gets halvorin_unidad(target).
function(halvorin_lotes salida)
  set(unidades ${ARGN})
  list(FILTER unidades INCLUDE REGEX "\\.cpp$")
  set(otras ${ARGN})
  list(FILTER otras EXCLUDE REGEX "\\.cpp$")
  list(LENGTH unidades cuantas)
  if(NOT HALVORIN_UNIDAD OR cuantas LESS 2)
    set(${salida} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/scripts/lotes_unidad.py
                          ${HALVORIN_UNIDAD_LOTE} ${unidades}
                  OUTPUT_VARIABLE lineas RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    message(FATAL_ERROR "No se pudieron repartir en lotes: ${unidades}")
  endif()
  string(REPLACE "\n" ";" lineas "${lineas}")
  set(ordenadas "")
  foreach(linea ${lineas})
    string(REPLACE "\t" ";" campos "${linea}")
    list(GET campos 0 unidad)
    list(GET campos 1 lote)
    set_source_files_properties(${unidad} PROPERTIES UNITY_GROUP ${lote})
    list(APPEND ordenadas ${unidad})
  endforeach()
  set(${salida} ${ordenadas} ${otras} PARENT_SCOPE)
endfunction()

function(halvorin_unidad target)
  if(HALVORIN_UNIDAD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# moc runs only for a target whose own files declare a meta-object: every
# target it runs for gets a generation step and one more unit to compile.
function(halvorin_moc_si_hace_falta target)
  set(moc OFF)
  foreach(f ${ARGN})
    file(STRINGS ${f} marcas REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(marcas)
      set(moc ON)
      break()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${moc})
endfunction()

# Two precompiled headers for the whole tree, each built once and reused by
# every library of its kind: Qt Core and Sql for the rules, all of Qt's
# widget modules for the windows. A precompiled header is used only where
# the macros match, so every library of a kind gets the same Qt module
# macros whatever it links (they only tell Qt's test macros which
# application object to make).
set(HALVORIN_MACROS_REGLAS QT_CORE_LIB QT_GUI_LIB QT_SQL_LIB QT_NETWORK_LIB)
set(HALVORIN_MACROS_VENTANAS ${HALVORIN_MACROS_REGLAS} QT_WIDGETS_LIB QT_PRINTSUPPORT_LIB)
add_library(halvorin_pch_reglas OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_vacio.cpp)
target_link_libraries(halvorin_pch_reglas PRIVATE Qt6::Core Qt6::Sql)
target_compile_definitions(halvorin_pch_reglas PRIVATE ${HALVORIN_MACROS_REGLAS})
target_precompile_headers(halvorin_pch_reglas PRIVATE ${PROJECT_SOURCE_DIR}/frame/pch_reglas.h)
add_library(halvorin_pch_ventanas OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_vacio.cpp)
target_link_libraries(halvorin_pch_ventanas PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network)
target_compile_definitions(halvorin_pch_ventanas PRIVATE ${HALVORIN_MACROS_VENTANAS})
target_precompile_headers(halvorin_pch_ventanas PRIVATE ${PROJECT_SOURCE_DIR}/frame/pch.h)
set_target_properties(halvorin_pch_reglas halvorin_pch_ventanas PROPERTIES AUTOMOC OFF)
set_property(GLOBAL PROPERTY HALVORIN_CAPAS halvorin_pch_reglas=reglas halvorin_pch_ventanas=ventanas)

# halvorin_publicar(target PUBLIC|INTERFACE root header...)
#   Every library publishes only its own headers: a folder of its own in the
#   build tree (raices/<target>) holds a link to each of its headers under
#   the name units include it by (the header's path from root), and that
#   folder is the library's one include folder. A unit sees the headers of
#   what it links, downward through the links, and nothing else: an include
#   that goes up a layer or sideways fails to compile.
function(halvorin_publicar target alcance raiz)
  set(carpeta ${CMAKE_BINARY_DIR}/raices/${target})
  file(REMOVE_RECURSE ${carpeta})
  foreach(h ${ARGN})
    get_filename_component(h ${h} ABSOLUTE)
    file(RELATIVE_PATH nombre ${raiz} ${h})
    get_filename_component(dentro ${carpeta}/${nombre} DIRECTORY)
    file(MAKE_DIRECTORY ${dentro})
    file(CREATE_LINK ${h} ${carpeta}/${nombre} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY HALVORIN_CABECERAS "${target}=${h}")
  endforeach()
  file(MAKE_DIRECTORY ${carpeta})
  target_include_directories(${target} ${alcance} ${carpeta})
endfunction()

# Every header of a windows library includes base/CapaVentanas.h before
# anything else it includes: compiled without Qt Widgets (a rules unit, by
# whatever path it reached the header) it stops with an error, so the
# compiler itself keeps rules from seeing windows.
function(_halvorin_guarda_de_ventanas)
  foreach(h ${ARGN})
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${h} incluidas REGEX "^#include ")
    list(GET incluidas 0 primera)
    if(NOT primera STREQUAL "#include \"base/CapaVentanas.h\"")
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${h}: una cabecera de ventanas incluye primero base/CapaVentanas.h.")
    endif()
  endforeach()
endfunction()

function(halvorin_library name)
  cmake_parse_arguments(A "RULES" "ROOT" "SOURCES;DEPENDS;QT;LIBS" ${ARGN})
  if(NOT A_ROOT)
    cmake_path(SET marco NORMALIZE "${PROJECT_SOURCE_DIR}/frame")
    cmake_path(IS_PREFIX marco "${CMAKE_CURRENT_SOURCE_DIR}" en_marco)
    if(en_marco)
      set(A_ROOT ${marco})
    else()
      set(A_ROOT ${PROJECT_SOURCE_DIR})
    endif()
  endif()
  set(fuentes "")
  foreach(s ${A_SOURCES})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${s}.cpp)
      list(APPEND fuentes ${s}.cpp)
    endif()
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${s}.h)
      list(APPEND fuentes ${s}.h)
    endif()
  endforeach()
  set(qt "")
  foreach(c ${A_QT})
    list(APPEND qt Qt6::${c})
  endforeach()
  set(compiladas ${fuentes})
  list(FILTER compiladas INCLUDE REGEX "\\.cpp$")
  set(cabeceras ${fuentes})
  list(FILTER cabeceras INCLUDE REGEX "\\.h$")
  list(REMOVE_DUPLICATES cabeceras)
  if(A_RULES)
    set_property(GLOBAL APPEND PROPERTY HALVORIN_CAPAS "${name}=reglas")
  else()
    set_property(GLOBAL APPEND PROPERTY HALVORIN_CAPAS "${name}=ventanas")
    _halvorin_guarda_de_ventanas(${cabeceras})
  endif()
  if(NOT compiladas)
    # Nothing to compile yet (a subsystem's empty rules): a library that
    # only passes on what it depends on.
    add_library(${name} INTERFACE ${fuentes})
    target_link_libraries(${name} INTERFACE ${A_DEPENDS} ${qt} ${A_LIBS})
    halvorin_publicar(${name} INTERFACE ${A_ROOT} ${cabeceras})
    if(A_RULES)
      set_property(GLOBAL APPEND PROPERTY HALVORIN_REGLAS ${name})
    endif()
    return()
  endif()
  list(TRANSFORM fuentes PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE rutas)
  halvorin_lotes(rutas ${rutas})
  add_library(${name} STATIC ${rutas})
  halvorin_unidad(${name})
  halvorin_moc_si_hace_falta(${name} ${rutas})
  target_link_libraries(${name} PUBLIC ${A_DEPENDS} ${qt} ${A_LIBS})
  halvorin_publicar(${name} PUBLIC ${A_ROOT} ${cabeceras})
  if(A_RULES)
    target_compile_definitions(${name} PRIVATE ${HALVORIN_MACROS_REGLAS})
    target_precompile_headers(${name} REUSE_FROM halvorin_pch_reglas)
    set_property(GLOBAL APPEND PROPERTY HALVORIN_REGLAS ${name})
  else()
    target_compile_definitions(${name} PRIVATE ${HALVORIN_MACROS_VENTANAS})
    target_precompile_headers(${name} REUSE_FROM halvorin_pch_ventanas)
  endif()
endfunction()

# Every library linked, directly or through others.
function(_halvorin_enlazadas target salida)
  set(visto "")
  set(pendientes ${target})
  while(pendientes)
    list(POP_FRONT pendientes t)
    if(NOT TARGET ${t} OR t IN_LIST visto)
      continue()
    endif()
    list(APPEND visto ${t})
    get_target_property(tipo ${t} TYPE)
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND pendientes ${libs})
    endif()
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND pendientes ${libs})
      endif()
    endif()
  endwhile()
  set(${salida} ${visto} PARENT_SCOPE)
endfunction()

# Called once every library exists: a rules library that reaches Qt Widgets
# (or Qt's print support, which brings it) stops the configure step.
function(halvorin_comprobar_reglas)
  get_property(reglas GLOBAL PROPERTY HALVORIN_REGLAS)
  foreach(r ${reglas})
    _halvorin_enlazadas(${r} todas)
    foreach(p Qt6::Widgets Qt6::PrintSupport)
      if(p IN_LIST todas)
        message(FATAL_ERROR "La biblioteca ${r} no debe enlazar ${p}: las reglas no ven ventanas.")
      endif()
    endforeach()
  endforeach()
endfunction()

# Writes, for tst_capas, each library's and test's kind (rules or windows),
# each static library's archive and each library's headers: one
# tab-separated line apiece.
function(halvorin_escribir_capas salida)
  get_property(capas GLOBAL PROPERTY HALVORIN_CAPAS)
  get_property(cabeceras GLOBAL PROPERTY HALVORIN_CABECERAS)
  set(lineas "")
  foreach(c ${capas})
    string(REPLACE "=" ";" par ${c})
    list(GET par 0 nombre)
    list(GET par 1 tipo)
    get_target_property(t ${nombre} TYPE)
    set(archivo "")
    if(t STREQUAL "STATIC_LIBRARY")
      set(archivo "$<TARGET_FILE:${nombre}>")
    endif()
    string(APPEND lineas "capa\t${nombre}\t${tipo}\t${archivo}\n")
  endforeach()
  foreach(c ${cabeceras})
    string(REPLACE "=" "\t" par ${c})
    string(APPEND lineas "cabecera\t${par}\n")
  endforeach()
  file(GENERATE OUTPUT ${salida} CONTENT "${lineas}")
endfunction()
