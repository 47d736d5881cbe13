#!/usr/bin/env python3
"""Checks how the sources include each other.

frame/ is layered: base < net < db < session < report < widgets < windows.
A file includes only its own layer or a lower one, and the layers without
windows (and every rules/ folder) include no Qt widget or printing header. A subsystem's rules/
include only the frame's non-widget layers and rules/ of subsystems; its
windows/ may include anything but windows of later subsystems. No two
source units (a header with its .cpp) include each other.
Prints each violation and exits 1 when there is any.
"""
import pathlib
import re
import sys

CAPAS = ["base", "net", "db", "session", "report", "widgets", "windows"]
SIN_VENTANAS = set(CAPAS[:5])
SUBSISTEMAS = ["clients", "contracts", "collections", "owners", "sales_cash", "condominiums"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
INCLUDE_SISTEMA = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
QT = pathlib.Path("/usr/include/x86_64-linux-gnu/qt6")


def cabeceras_de_ventanas() -> set:
    """Qt's widget and printing headers, as they can be included."""
    nombres = set()
    for modulo in ("QtWidgets", "QtPrintSupport"):
        carpeta = QT / modulo
        if carpeta.is_dir():
            for h in carpeta.iterdir():
                nombres.update({h.name, f"{modulo}/{h.name}"})
    return nombres


def sin_ventanas(lugar_) -> bool:
    return lugar_ is not None and (lugar_[1] in SIN_VENTANAS or lugar_[1].endswith("/rules"))


def lugar(ruta: pathlib.Path, raiz: pathlib.Path):
    """(kind, name): ('frame', layer) or ('sub', 'clients/rules') or None."""
    partes = ruta.relative_to(raiz).parts
    if partes[0] == "frame" and len(partes) > 2 and partes[1] in CAPAS:
        return ("frame", partes[1])
    if partes[0] in SUBSISTEMAS and len(partes) > 2 and partes[1] in ("rules", "windows"):
        return ("sub", partes[0] + "/" + partes[1])
    return None


def destino(inc: str, origen: pathlib.Path, raiz: pathlib.Path):
    partes = inc.split("/")
    if len(partes) >= 2 and partes[0] in CAPAS:
        return ("frame", partes[0])
    if len(partes) >= 3 and partes[0] in SUBSISTEMAS:
        return ("sub", partes[0] + "/" + partes[1])
    local = origen.parent / inc
    if local.exists():
        return lugar(local, raiz)
    return None


def permitido(de, a) -> bool:
    if a is None or de == a:
        return True
    if de[0] == "frame":
        return a[0] == "frame" and CAPAS.index(a[1]) <= CAPAS.index(de[1])
    sub, parte = de[1].split("/")
    if a[0] == "frame":
        return parte == "windows" or a[1] in SIN_VENTANAS
    sub_a, parte_a = a[1].split("/")
    if SUBSISTEMAS.index(sub_a) > SUBSISTEMAS.index(sub):
        return False
    return parte == "windows" or parte_a == "rules"


def main() -> int:
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    fuentes = [p for d in ["frame"] + SUBSISTEMAS if (raiz / d).is_dir()
               for p in (raiz / d).rglob("*") if p.suffix in (".h", ".cpp")]
    fallas = []
    de_ventanas = cabeceras_de_ventanas()
    unidades = {}  # unit (path without suffix) -> units it includes
    for f in fuentes:
        de = lugar(f, raiz)
        texto = f.read_text(encoding="utf-8")
        if sin_ventanas(de):
            for inc in INCLUDE_SISTEMA.findall(texto):
                if inc in de_ventanas:
                    fallas.append(f"{f.relative_to(raiz)}: incluye <{inc}>, una cabecera de ventanas")
        for inc in INCLUDE.findall(texto):
            a = destino(inc, f, raiz)
            if de is not None and not permitido(de, a):
                fallas.append(f"{f.relative_to(raiz)}: incluye {inc} ({a[1]}) desde {de[1]}")
            objetivo = (raiz / "frame" / inc) if a and a[0] == "frame" else (raiz / inc)
            if not objetivo.exists():
                objetivo = f.parent / inc
            unidad = f.with_suffix("")
            otra = objetivo.with_suffix("")
            if otra != unidad:
                unidades.setdefault(unidad, set()).add(otra)
    for u, incluidas in unidades.items():
        for o in incluidas:
            if u in unidades.get(o, ()) and str(u) < str(o):
                fallas.append(f"se incluyen mutuamente: {u.relative_to(raiz)} y {o.relative_to(raiz)}")
    for linea in fallas:
        print(linea)
    print(f"{len(fallas)} violaciones de capas" if fallas else "capas en orden")
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
