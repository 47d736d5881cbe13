#!/usr/bin/env python3
"""Refuses SQL statement text in the window side of the code.

Windows gather input, call their rules and show the result; the statements
live in rules/ (or, for the frame, in its db/ and session/ layers). This
check reads every source under */windows/ and frame/widgets/, joins the
string literals of each C++ statement (so SQL built by concatenation is seen
whole) and reports the ones that read as SQL: SELECT ... FROM, INSERT INTO,
UPDATE <table> SET, DELETE FROM, a WHERE condition, an aggregate such as
MAX(...) beside FROM, or the listing filter marker. Ordinary Spanish captions
never match those shapes. Comments are skipped.

revisar(raiz) returns the violations as "path:line: text"; run as a script it
prints them and exits 1 when there is any.
"""
import pathlib
import re
import sys

EXTENSIONES = {".cpp", ".h", ".hpp", ".cc"}


PATRONES = [
    re.compile(r"\bSELECT\b.*?\bFROM\b", re.I | re.S),
    re.compile(r"\bINSERT\s+INTO\b", re.I),
    re.compile(r"\bUPDATE\s+[\w.\"]+\s+SET\b", re.I),
    re.compile(r"\bDELETE\s+FROM\b", re.I),
    re.compile(r"\bWHERE\s+[\w.\"()]+\s*(=|<>|<=|>=|<|>|\bIN\b|\bLIKE\b|\bIS\b|\bBETWEEN\b)", re.I),
    re.compile(r"\b(MAX|MIN|COUNT|SUM)\s*\(.*\bFROM\b", re.S),
    re.compile(r"__FILTRO_DE_BUSQUEDA__"),
]


def literales_por_sentencia(texto: str):
    """Yields (line, joined literals) for each C++ statement of texto.

    A statement ends at ';', '{' or '}' outside literals and comments. Raw
    strings, character literals and both comment forms are understood.
    """
    i, n, linea = 0, len(texto), 1
    partes, inicio = [], None

    def cerrar():
        nonlocal partes, inicio
        if partes:
            yield inicio, " ".join(partes)
        partes, inicio = [], None

    while i < n:
        c = texto[i]
        if c == "\n":
            linea += 1
            i += 1
        elif texto.startswith("//", i):
            fin = texto.find("\n", i)
            i = n if fin < 0 else fin
        elif texto.startswith("/*", i):
            fin = texto.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            linea += texto.count("\n", i, fin)
            i = fin
        elif c == "R" and texto.startswith('R"', i) and (i == 0 or not (texto[i - 1].isalnum() or texto[i - 1] == "_")
                                                          or texto[i - 1] in "uUL8"):
            abre = texto.find("(", i + 2)
            delim = texto[i + 2:abre]
            cierre = ")" + delim + '"'
            fin = texto.find(cierre, abre)
            fin = n if fin < 0 else fin
            if inicio is None:
                inicio = linea
            partes.append(texto[abre + 1:fin])
            linea += texto.count("\n", i, fin)
            i = fin + len(cierre)
        elif c == '"':
            j = i + 1
            while j < n and texto[j] != '"':
                j += 2 if texto[j] == "\\" else 1
            if inicio is None:
                inicio = linea
            partes.append(texto[i + 1:j])
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and texto[j] != "'":
                j += 2 if texto[j] == "\\" else 1
            i = j + 1
        elif c in ";{}":
            yield from cerrar()
            i += 1
        else:
            i += 1
    yield from cerrar()


def sentencia_sql(texto: str) -> bool:
    return any(p.search(texto) for p in PATRONES)


def carpetas(raiz: pathlib.Path):
    yield from sorted(p for p in raiz.glob("*/windows") if p.is_dir())
    widgets = raiz / "frame" / "widgets"
    if widgets.is_dir():
        yield widgets


def revisar(raiz) -> list:
    raiz = pathlib.Path(raiz)
    violaciones = []
    for carpeta in carpetas(raiz):
        for ruta in sorted(carpeta.rglob("*")):
            if ruta.suffix not in EXTENSIONES or not ruta.is_file():
                continue
            relativa = ruta.relative_to(raiz).as_posix()
            texto = ruta.read_text(encoding="utf-8", errors="replace")
            for linea, literales in literales_por_sentencia(texto):
                if sentencia_sql(literales):
                    resumen = " ".join(literales.split())
                    violaciones.append(f"{relativa}:{linea}: statement text in a window: {resumen[:120]}")
    return violaciones


# Texts the check must refuse (True) or let through (False): Spanish
# captions that share words with SQL, comments, and SQL in its usual shapes.
CASOS = {
    'MensajeInformacion(QStringLiteral("Seleccione el inmueble desde la lista."));': False,
    'QStringLiteral("Eliminar de la lista donde el código sea igual");': False,
    'QStringLiteral("Actualizar datos de la empresa");': False,
    'setText("Precio máximo (MAX): desde el listado");': False,
    '// "SELECT x FROM y"\nint a;': False,
    '/* "DELETE FROM T" */ int a;': False,
    'x = "SELECT a " + campo + " FROM " + tabla;': True,
    'x = "select a from t";': True,
    'EjecutarSQL(QStringLiteral("UPDATE Empresa SET a = 1"));': True,
    'x = R"(DELETE FROM T)";': True,
    'x = QStringLiteral(" WHERE idEmpresa = :e");': True,
    "c = 'x'; y = \"INSERT INTO T VALUES (1)\";": True,
    'p.SetSQL(QStringLiteral("__FILTRO_DE_BUSQUEDA__"));': True,
}


def probar_casos() -> list:
    """The cases the check gets wrong (empty when it reads them all right)."""
    mal = []
    for texto, esperado in CASOS.items():
        visto = any(sentencia_sql(l) for _, l in literales_por_sentencia(texto))
        if visto != esperado:
            mal.append(f"case read wrongly (expected {esperado}): {texto}")
    return mal


def main(argv) -> int:
    if len(argv) > 1 and argv[1] == "--casos":
        mal = probar_casos()
        for m in mal:
            print(m)
        return 1 if mal else 0
    raiz = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    violaciones = revisar(raiz)
    for v in violaciones:
        print(v)
    return 1 if violaciones else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
