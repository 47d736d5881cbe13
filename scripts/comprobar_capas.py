#!/usr/bin/env python3
"""Checks the layers on what the compiler read and the linker would join.

    comprobar_capas.py SOURCE_DIR BUILD_DIR NINJA GENERATOR [NM]
    comprobar_capas.py --simbolos BUILD_DIR NM TARGET   (check 2 on TARGET)
    comprobar_capas.py --casos        (the table of uses read on its cases)

The build gives each library only its own headers and those of what it
links, so most wrong includes do not compile at all. This check reads the
built tree and catches what include folders cannot: a header reached by a
relative path, a unit that sits beside another library's headers, a symbol
declared by hand.

1. What the compiler read. Ninja records, for every object it compiled, each
   header the compiler opened (`ninja -t deps`). An object belongs to a
   target (its CMakeFiles/<target>.dir folder) and its source to a folder
   (a unity batch's to the folder of the units it includes);
   a header to the library that publishes it (BUILD_DIR/capas.txt, written
   at configure time) and to a folder. Then:
   - frame/ is layered: base < net < db < session < report < widgets <
     windows. A unit reads its own layer and lower ones, never a subsystem.
   - a subsystem reads itself and the subsystems USOS lets it use, nothing
     else: its rules/ read the frame's layers without windows and those
     subsystems' rules/; its windows/ read their windows/ as well.
   - a rules target (a rules library, a test of rules, the rules' test
     support and precompiled header) reads no header of a windows library
     and no Qt Widgets or Qt PrintSupport header.
   Every compiled folder is read: frame/, the subsystems, launcher/, app/,
   tests/, bench/. The check fails when the build is not Ninja, when Ninja
   holds no record for an object the build compiles (not built yet), or when
   no Qt header appears among the records (they would not be real).
2. What the linker would join. A rules library whose undefined symbols a
   windows library defines uses a window, whatever its includes say.
3. No two source units (a header with its .cpp) name each other in their
   #include lines.
Prints each violation and exits 1 when there is any.
"""
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

import sentencias_en_ventanas

CAPAS = ["base", "net", "db", "session", "report", "widgets", "windows"]
SIN_VENTANAS = set(CAPAS[:5])
# Which subsystems each subsystem may use (its own always). The ledger is the
# floor every money subsystem books through: the cash writer and the
# current-account movement. A use outside this table is a violation, whatever
# the libraries link.
USOS = {
    "clients": set(),
    "ledger": set(),
    "contracts": {"clients", "ledger"},
    "collections": {"clients", "ledger", "contracts"},
    "owners": {"clients", "ledger", "contracts", "collections"},
    "sales_cash": {"clients", "ledger", "contracts", "collections"},
    "condominiums": {"clients", "ledger", "contracts"},
}
SUBSISTEMAS = list(USOS)
CARPETAS = ["frame"] + SUBSISTEMAS + ["launcher", "app", "tests", "bench"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
QT_VENTANAS = re.compile(r"/qt6/(QtWidgets|QtPrintSupport)/")
QT_CORE = re.compile(r"/qt6/QtCore/")
OBJETIVO = re.compile(r"CMakeFiles/([^/]+)\.dir/")


class Falla(Exception):
    """The check cannot run: the build tree does not hold what it reads."""


def lugar(ruta: pathlib.Path, raiz: pathlib.Path):
    """(kind, name): ('frame', layer) or ('sub', 'clients/rules') or None."""
    try:
        partes = ruta.relative_to(raiz).parts
    except ValueError:
        return None
    if partes[0] == "frame" and len(partes) > 2 and partes[1] in CAPAS:
        return ("frame", partes[1])
    if partes[0] in SUBSISTEMAS and len(partes) > 2 and partes[1] in ("rules", "windows"):
        return ("sub", partes[0] + "/" + partes[1])
    return None


def permitido(de, a) -> bool:
    if de is None or a is None or de == a:
        return True
    if de[0] == "frame":
        return a[0] == "frame" and CAPAS.index(a[1]) <= CAPAS.index(de[1])
    sub, parte = de[1].split("/")
    if a[0] == "frame":
        return parte == "windows" or a[1] in SIN_VENTANAS
    sub_a, parte_a = a[1].split("/")
    if sub_a != sub and sub_a not in USOS[sub]:
        return False
    return parte == "windows" or parte_a == "rules"


# (reader, what it reads, allowed): the table read on the uses it must allow
# and the ones it must refuse.
CASOS = [
    (("sub", "contracts/rules"), ("sub", "ledger/rules"), True),
    (("sub", "condominiums/rules"), ("sub", "ledger/rules"), True),
    (("sub", "condominiums/rules"), ("sub", "contracts/rules"), True),
    (("sub", "sales_cash/windows"), ("sub", "collections/windows"), True),
    (("sub", "owners/rules"), ("sub", "collections/rules"), True),
    (("sub", "ledger/rules"), ("frame", "report"), True),
    (("sub", "condominiums/rules"), ("sub", "collections/rules"), False),
    (("sub", "condominiums/windows"), ("sub", "owners/windows"), False),
    (("sub", "sales_cash/rules"), ("sub", "owners/rules"), False),
    (("sub", "ledger/rules"), ("sub", "contracts/rules"), False),
    (("sub", "ledger/rules"), ("sub", "clients/rules"), False),
    (("sub", "clients/rules"), ("sub", "ledger/rules"), False),
    (("sub", "ledger/rules"), ("frame", "widgets"), False),
    (("sub", "collections/rules"), ("sub", "ledger/windows"), False),
]


def probar_casos() -> list:
    """The cases the table reads wrongly (empty when it reads them all right)."""
    return [f"caso mal leído (se esperaba {'permitido' if esperado else 'rechazado'}): {de[1]} lee {a[1]}"
            for de, a, esperado in CASOS if permitido(de, a) != esperado]


def leer_capas(construccion: pathlib.Path):
    """Targets' kinds, static libraries' archives, headers' owners."""
    archivo = construccion / "capas.txt"
    if not archivo.exists():
        raise Falla(f"falta {archivo}: configure el proyecto con CMake")
    tipos, archivos, duenos = {}, {}, {}
    for linea in archivo.read_text(encoding="utf-8").splitlines():
        campos = linea.split("\t")
        if campos[0] == "capa":
            tipos[campos[1]] = campos[2]
            if campos[3]:
                archivos[campos[1]] = pathlib.Path(campos[3])
        elif campos[0] == "cabecera":
            duenos[pathlib.Path(campos[2])] = campos[1]
    return tipos, archivos, duenos


def leer_dependencias(construccion: pathlib.Path, ninja: str):
    """{object: [resolved paths]} as Ninja recorded them."""
    r = subprocess.run([ninja, "-C", str(construccion), "-t", "deps"],
                       capture_output=True, text=True)
    if r.returncode != 0:
        raise Falla(f"ninja -t deps falló: {r.stderr.strip()}")
    deps, actual = {}, None
    for linea in r.stdout.splitlines():
        if not linea.strip():
            continue
        if not linea.startswith(" "):
            actual = deps.setdefault(linea.split(":")[0], [])
        elif actual is not None:
            ruta = pathlib.Path(linea.strip())
            if not ruta.is_absolute():
                ruta = construccion / ruta
            actual.append(pathlib.Path(os.path.realpath(ruta)))
    return deps


def objetos_compilados(construccion: pathlib.Path, tipos):
    """The objects the build compiles, from compile_commands.json, with
    their source (targets left out of the build on purpose excepted)."""
    comandos = construccion / "compile_commands.json"
    if not comandos.exists():
        raise Falla(f"falta {comandos}")
    objetos = {}
    for c in json.loads(comandos.read_text(encoding="utf-8")):
        args = shlex.split(c["command"])
        if "-o" not in args:
            continue
        objeto = args[args.index("-o") + 1]
        m = OBJETIVO.search(objeto)
        if m and tipos.get(m.group(1)) == "excluida":
            continue
        objetos[objeto] = pathlib.Path(os.path.realpath(c["file"]))
    return objetos


def miembros_de_lote(fuente: pathlib.Path):
    """The units a unity batch includes (empty for a unit of its own)."""
    if "Unity" not in fuente.parts:
        return []
    return [pathlib.Path(os.path.realpath(m))
            for m in INCLUDE.findall(fuente.read_text(encoding="utf-8"))]


def lugar_de_objeto(fuente: pathlib.Path, raiz: pathlib.Path):
    """Where an object's source sits; a unity batch sits where its units do
    (a library's units share one folder)."""
    miembros = miembros_de_lote(fuente)
    if not miembros:
        return lugar(fuente, raiz)
    lugares = {lugar(m, raiz) for m in miembros}
    if len(lugares) != 1:
        raise Falla(f"el lote {fuente} junta unidades de carpetas distintas")
    return lugares.pop()


def comprobar_dependencias(raiz, construccion, ninja, tipos, duenos, fallas):
    deps = leer_dependencias(construccion, ninja)
    if not deps:
        raise Falla("Ninja no registra dependencias: compile el árbol antes de comprobarlo")
    compilados = objetos_compilados(construccion, tipos)
    sin_registro = sorted(o for o in compilados if o not in deps)
    if sin_registro:
        raise Falla(f"{len(sin_registro)} objetos sin dependencias registradas "
                    f"(compile el árbol antes de comprobarlo), p. ej. {sin_registro[0]}")
    vio_qt = False
    vistas = set()
    for objeto, rutas in sorted(deps.items()):
        m = OBJETIVO.search(objeto)
        objetivo = m.group(1) if m else None
        fuente = compilados.get(objeto)
        de = lugar_de_objeto(fuente, raiz) if fuente else None
        de_reglas = tipos.get(objetivo) == "reglas"
        quien = f"{fuente.relative_to(raiz) if fuente and raiz in fuente.parents else objeto} ({objetivo})"
        for h in rutas:
            if QT_CORE.search(str(h)):
                vio_qt = True
            if de_reglas and QT_VENTANAS.search(str(h)):
                clave = (quien, "qt")
                if clave not in vistas:
                    vistas.add(clave)
                    fallas.append(f"{quien}: lee {h.parent.name}/{h.name}, una cabecera de ventanas de Qt")
                continue
            if raiz not in h.parents:
                continue
            dueno = duenos.get(h)
            nombre = h.relative_to(raiz)
            if de_reglas and dueno and tipos.get(dueno) == "ventanas":
                clave = (quien, h)
                if clave not in vistas:
                    vistas.add(clave)
                    fallas.append(f"{quien}: lee {nombre}, de la biblioteca de ventanas {dueno}")
            a = lugar(h, raiz)
            if not permitido(de, a) and (quien, h) not in vistas:
                vistas.add((quien, h))
                fallas.append(f"{quien}: lee {nombre} ({a[1]}) desde {de[1]}")
    if not vio_qt:
        raise Falla("ninguna cabecera de Qt entre las dependencias registradas: no son las del compilador")


def simbolos(nm: str, archivo: pathlib.Path):
    """(defined, undefined) global symbols of a static library."""
    if not archivo.exists():
        raise Falla(f"falta {archivo}: compile el árbol antes de comprobarlo")
    r = subprocess.run([nm, "-g", "-P", str(archivo)], capture_output=True, text=True)
    if r.returncode != 0:
        raise Falla(f"nm falló con {archivo}: {r.stderr.strip()}")
    definidos, indefinidos = set(), set()
    for linea in r.stdout.splitlines():
        campos = linea.split()
        if len(campos) < 2 or linea.endswith(":"):
            continue
        nombre, tipo = campos[0], campos[1]
        if tipo == "U":
            indefinidos.add(nombre)
        elif tipo not in ("w", "v"):
            definidos.add(nombre)
    return definidos, indefinidos - definidos


def fuertes(nm: str, archivo: pathlib.Path):
    """Symbols a library alone defines (weak ones, inline functions and
    templates, any unit may carry)."""
    r = subprocess.run([nm, "-g", "-P", "--defined-only", str(archivo)], capture_output=True, text=True)
    return {c[0] for c in (l.split() for l in r.stdout.splitlines() if not l.endswith(":"))
            if len(c) >= 2 and c[1] not in ("W", "V", "w", "v")}


def desenredar(nombre: str) -> str:
    r = subprocess.run(["c++filt", nombre], capture_output=True, text=True)
    return r.stdout.strip() or nombre


def comprobar_simbolos(nm, tipos, archivos, fallas, solo=None):
    de_ventanas = {}
    for objetivo, archivo in archivos.items():
        if tipos.get(objetivo) == "ventanas":
            for s in fuertes(nm, archivo):
                de_ventanas.setdefault(s, objetivo)
    reglas = solo or [o for o in archivos if tipos.get(o) == "reglas"]
    for objetivo in reglas:
        _, indefinidos = simbolos(nm, archivos[objetivo])
        for s in sorted(indefinidos & de_ventanas.keys()):
            fallas.append(f"{objetivo} usa {desenredar(s)}, que define la biblioteca de ventanas {de_ventanas[s]}")


def comprobar_unidades(raiz, fallas):
    fuentes = [p for d in CARPETAS if (raiz / d).is_dir()
               for p in (raiz / d).rglob("*") if p.suffix in (".h", ".cpp")]
    unidades = {}  # unit (path without suffix) -> units it includes
    for f in fuentes:
        for inc in INCLUDE.findall(f.read_text(encoding="utf-8")):
            candidatos = [f.parent / inc, raiz / "frame" / inc, raiz / inc]
            objetivo = next((c for c in candidatos if c.exists()), None)
            if objetivo is None:
                continue
            unidad, otra = f.with_suffix(""), objetivo.resolve().with_suffix("")
            if otra != unidad:
                unidades.setdefault(unidad, set()).add(otra)
    for u, incluidas in unidades.items():
        for o in incluidas:
            if u in unidades.get(o, ()) and str(u) < str(o):
                fallas.append(f"se incluyen mutuamente: {u.relative_to(raiz)} y {o.relative_to(raiz)}")


def main(argv) -> int:
    if len(argv) > 1 and argv[1] == "--casos":
        mal = probar_casos()
        for linea in mal:
            print(linea)
        return 1 if mal else 0
    if len(argv) == 5 and argv[1] == "--simbolos":
        construccion, nm, objetivo = pathlib.Path(argv[2]).resolve(), argv[3], argv[4]
        fallas = []
        try:
            tipos, archivos, _ = leer_capas(construccion)
            comprobar_simbolos(nm or "nm", tipos, archivos, fallas, solo=[objetivo])
        except Falla as e:
            print(f"no se pueden comprobar los símbolos: {e}")
            return 1
        for linea in fallas:
            print(linea)
        return 1 if fallas else 0
    if len(argv) < 5:
        print(__doc__)
        return 2
    raiz = pathlib.Path(argv[1]).resolve()
    construccion = pathlib.Path(argv[2]).resolve()
    ninja, generador = argv[3], argv[4]
    nm = argv[5] if len(argv) > 5 and argv[5] else "nm"
    fallas = []
    try:
        if "Ninja" not in generador:
            raise Falla(f"el árbol se generó para «{generador}»: esta comprobación lee las dependencias "
                        "que registra Ninja (configure con -G Ninja)")
        tipos, archivos, duenos = leer_capas(construccion)
        comprobar_dependencias(raiz, construccion, ninja, tipos, duenos, fallas)
        comprobar_simbolos(nm, tipos, archivos, fallas)
    except Falla as e:
        print(f"no se pueden comprobar las capas: {e}")
        return 1
    comprobar_unidades(raiz, fallas)
    fallas.extend(sentencias_en_ventanas.revisar(raiz))
    for linea in fallas:
        print(linea)
    print(f"{len(fallas)} violaciones de capas" if fallas else "capas en orden")
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
