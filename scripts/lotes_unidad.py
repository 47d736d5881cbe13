#!/usr/bin/env python3
"""Splits a target's units into batches that can share one compiler run.

    lotes_unidad.py TAMANO unidad.cpp...    (one line per unit, in the order to
                                             compile them: path, tab, batch)
    lotes_unidad.py --casos                 (the reader on its own cases)

A batch is compiled as one translation unit that includes its units one
after the other, so what a unit keeps to itself reaches the units after it:

- the names of its anonymous namespace, its file-scope `static` functions
  and variables, and its macros. Two units share a batch only when neither
  names what the other keeps to itself: the same definition twice would not
  compile, and worse, a file-local function could silently become an
  overload that another unit's call picks instead of its own or of a public
  one;
- its aliases (`namespace Reglas = PersonaABM;`, `using Fila = ...;`): two
  units may share a batch when an alias they both declare names the same
  thing, and a unit that only uses the name may not join one that declares it;
- its using-directives and using-declarations at namespace scope, which
  make other names visible to the units after it: a batch holds units with
  one set of them at most, after its units without any.

Two units of one target that define a class of one name outside an
anonymous namespace stop the split with an error: linked together, the
program would keep one class's inline members for both, without a word.

Each unit goes, in the order given, to the least filled batch (of at most
TAMANO units) it may join; there are as few batches as the size allows, plus
what the conflicts need. The reader is a tokenizer, not a compiler: it knows
the shapes this code uses, and --casos holds them.
"""
import dataclasses
import pathlib
import re
import sys

PALABRA = re.compile(r"[A-Za-z_]\w*$")
NO_TIPO = {"if", "while", "for", "switch", "return", "else", "new", "delete", "throw", "case",
           "sizeof", "decltype", "co_return", "operator", "public", "private", "protected", "virtual"}


@dataclasses.dataclass
class Unidad:
    locales: set = dataclasses.field(default_factory=set)    # names it keeps to itself
    alias: dict = dataclasses.field(default_factory=dict)    # alias -> what it names
    usos: set = dataclasses.field(default_factory=set)       # using-directives and -declarations
    nombrados: set = dataclasses.field(default_factory=set)  # identifiers it names unqualified
    publicos: set = dataclasses.field(default_factory=set)   # names it declares for others (N, X::N)
    clases: set = dataclasses.field(default_factory=set)     # classes it defines for others (X::N)
    incluidas: list = dataclasses.field(default_factory=list)  # its #include "..." lines


def limpiar(texto: str) -> str:
    """The text without comments, string and character literals."""
    texto = re.sub(r'R"([^(\s]*)\((.*?)\)\1"', '""', texto, flags=re.S)
    texto = re.sub(r"//[^\n]*", "", texto)
    texto = re.sub(r"/\*.*?\*/", " ", texto, flags=re.S)
    texto = re.sub(r'"(\\.|[^"\\\n])*"', '""', texto)
    texto = re.sub(r"'(\\.|[^'\\\n])*'", "''", texto)
    return texto


def _hasta(fichas, i, fin=";"):
    j = i
    while j < len(fichas) and fichas[j] != fin:
        j += 1
    return j


def leer(texto: str) -> Unidad:
    u = Unidad()
    u.incluidas = re.findall(r'^\s*#\s*include\s*"([^"]+)"', texto, re.M)
    texto = limpiar(texto)
    macros = set(re.findall(r"^\s*#\s*define\s+([A-Za-z_]\w*)", texto, re.M))
    u.locales |= macros
    u.publicos |= macros
    texto = re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", "", texto, flags=re.M)
    fichas = re.findall(r"[A-Za-z_]\w*|::|->|\S", texto)
    u.nombrados = {f for k, f in enumerate(fichas)
                   if PALABRA.match(f) and (k == 0 or fichas[k - 1] not in (".", "->", "::"))}
    alcance = []  # namespace names ('' for anonymous) or None for any other block
    parentesis = 0  # open parentheses at namespace scope (parameters, initialisers)
    i = 0
    while i < len(fichas):
        f = fichas[i]
        if f in ("(", ")") and None not in alcance:
            parentesis += 1 if f == "(" else -1
        a_nivel = None not in alcance and parentesis == 0  # at namespace scope
        en_anonimo = a_nivel and "" in alcance
        donde = "::".join(a for a in alcance if a)
        if f == "namespace" and a_nivel:
            j = i + 1
            while j < len(fichas) and fichas[j] not in ("{", ";", "="):
                j += 1
            if j < len(fichas) and fichas[j] == "=":
                fin = _hasta(fichas, j)
                u.alias[fichas[i + 1]] = "namespace " + "".join(fichas[j + 1:fin])
                i = fin
                continue
            if j < len(fichas) and fichas[j] == "{":
                nombre = "".join(fichas[i + 1:j])
                if nombre and not en_anonimo:
                    u.publicos.add(_calificado(donde, nombre))
                alcance.append(nombre)
                i = j + 1
                continue
        if f == "{":
            if a_nivel and i >= 2 and fichas[i - 2] == "enum" and not en_anonimo:
                # An unscoped enum's values belong to the scope around it.
                fin = _hasta(fichas, i, "}")
                valores = [fichas[k] for k in range(i + 1, fin)
                           if PALABRA.match(fichas[k]) and fichas[k - 1] in ("{", ",")]
                u.publicos |= {_calificado(donde, v) for v in valores}
            alcance.append(None)
        elif f == "}":
            if alcance:
                alcance.pop()
        elif f == "using" and a_nivel:
            fin = _hasta(fichas, i)
            if i + 2 < len(fichas) and PALABRA.match(fichas[i + 1]) and fichas[i + 2] == "=":
                u.alias[fichas[i + 1]] = "".join(fichas[i + 3:fin])
                if not en_anonimo:
                    u.publicos.add(_calificado(donde, fichas[i + 1]))
            else:
                u.usos.add(donde + ":" + " ".join(fichas[i:fin]))
            i = fin
            continue
        elif f == "typedef" and a_nivel:
            fin = _hasta(fichas, i)
            if fin - 1 > i and PALABRA.match(fichas[fin - 1]):
                (u.locales if en_anonimo else u.publicos).add(
                    fichas[fin - 1] if en_anonimo else _calificado(donde, fichas[fin - 1]))
            i = fin
            continue
        elif a_nivel and PALABRA.match(f):
            nombre, propio = _declarado(fichas, i, en_anonimo, not alcance)
            if nombre and not propio and f in ("class", "struct", "union") and _define(fichas, i):
                u.clases.add(_calificado(donde, nombre))
            if nombre and propio:
                u.locales.add(nombre)
            elif nombre:
                u.publicos.add(_calificado(donde, nombre))
        i += 1
    return u


def _define(fichas, i) -> bool:
    """Whether the class key at token i starts a definition, not a mention."""
    j = i + 1
    while j < len(fichas) and fichas[j] not in (";", "{", "(", ")", "=", ","):
        j += 1
    return j < len(fichas) and fichas[j] == "{"


def _calificado(donde: str, nombre: str) -> str:
    return f"{donde}::{nombre}" if donde else nombre


def _declarado(fichas, i, en_anonimo, en_global):
    """(name declared at token i or None, whether it is file-local)."""
    f = fichas[i]
    previa = fichas[i - 1] if i > 0 else ""
    siguiente = fichas[i + 1] if i + 1 < len(fichas) else ""
    if f in ("class", "struct", "enum", "union") and PALABRA.match(siguiente) and previa not in ("friend", "<", ","):
        nombre = fichas[i + 2] if siguiente in ("class", "struct") else siguiente
        return (nombre, en_anonimo) if PALABRA.match(nombre) else (None, False)
    if previa in ("::", ".", "->") or f in NO_TIPO:
        return None, False
    if siguiente not in ("(", "=", "{", ";", "["):
        return None, False
    if not (PALABRA.match(previa) and previa not in NO_TIPO or previa in (">", "*", "&")):
        return None, False
    if en_anonimo:
        return f, True
    # File-scope static: look back to the start of the declaration.
    k = i - 1
    while k >= 0 and fichas[k] not in (";", "}", "{"):
        if fichas[k] == "static":
            return (f, True) if en_global else (None, False)
        k -= 1
    return f, False


RAIZ = pathlib.Path(__file__).resolve().parent.parent


def _resolver(incluida: str, desde: pathlib.Path):
    """The project file an #include "..." names, or None (Qt, the system)."""
    for base in (desde.parent, RAIZ / "frame", RAIZ, RAIZ / "tests" / "support", RAIZ / "bench"):
        ruta = base / incluida
        if ruta.is_file():
            return ruta.resolve()
    return None


_LEIDAS = {}


def leida(ruta: pathlib.Path) -> Unidad:
    if ruta not in _LEIDAS:
        _LEIDAS[ruta] = leer(ruta.read_text(encoding="utf-8"))
    return _LEIDAS[ruta]


QT = re.compile(r"Q[A-Z]")


def vista(ruta: pathlib.Path) -> set:
    """What a unit's project headers declare for others: every header it
    includes, directly or through others. Qt's own names (a header's
    `class QWidget;`) are left out: the precompiled header shows every unit
    all of them."""
    vistas, pendientes, vistos = set(), [ruta], set()
    while pendientes:
        r = pendientes.pop()
        for inc in leida(r).incluidas:
            h = _resolver(inc, r)
            if h and h not in vistos:
                vistos.add(h)
                vistas |= {n for n in leida(h).publicos if not QT.match(n)}
                pendientes.append(h)
    return vistas


def _espacios_usados(u: Unidad) -> set:
    return {x.split("using namespace ", 1)[1].replace(" ", "")
            for x in u.usos if "using namespace " in x}


def traidos(de: Unidad, vista_de: set, a: Unidad, vista_a: set) -> set:
    """The names unit `de`'s headers would show unit `a` that `a` names and
    does not otherwise see: in one batch they could change what `a` means."""
    nuevos = vista_de - vista_a
    espacios = _espacios_usados(a)
    alcanzables = set()
    for n in nuevos:
        espacio, _, nombre = n.rpartition("::")
        if not espacio or espacio in espacios:
            alcanzables.add(nombre)
    return alcanzables & a.nombrados


def chocan(a: Unidad, b: Unidad, vista_a: set = frozenset(), vista_b: set = frozenset()) -> bool:
    """Whether two units cannot share a batch. A unit without usings may
    share one with units that have the same ones: it goes first (repartir)."""
    if a.usos and b.usos and a.usos != b.usos:
        return True
    if a.locales & b.nombrados or b.locales & a.nombrados:
        return True
    for x, y in ((a, b), (b, a)):
        for nombre, que in x.alias.items():
            if nombre in y.alias:
                if y.alias[nombre] != que:
                    return True
            elif nombre in y.nombrados:
                return True
    return bool(traidos(a, vista_a, b, vista_b) or traidos(b, vista_b, a, vista_a))


def repartir(tamano: int, unidades):
    """[(unit, batch name)]: every batch's units without usings first, then
    the others in the order given."""
    rutas = {u: pathlib.Path(u).resolve() for u in unidades}
    leidas = {u: leida(rutas[u]) for u in unidades}
    vistas = {u: vista(rutas[u]) for u in unidades}

    def no_juntas(u, v):
        return chocan(leidas[u], leidas[v], vistas[u], vistas[v])

    choques = {u: sum(no_juntas(u, v) for v in unidades if v != u) for u in unidades}
    lotes = [[] for _ in range(-(-len(unidades) // tamano))]
    lote_de = {}
    # The units that clash with the most others first: they have the fewest places.
    for u in sorted(unidades, key=lambda u: -choques[u]):
        libres = [n for n, miembros in enumerate(lotes)
                  if len(miembros) < tamano and not any(no_juntas(u, v) for v in miembros)]
        if not libres:
            lotes.append([])
            libres = [len(lotes) - 1]
        n = min(libres, key=lambda k: len(lotes[k]))
        lotes[n].append(u)
        lote_de[u] = f"lote_{n}"
    orden = {u: k for k, u in enumerate(unidades)}
    return sorted(((u, lote_de[u]) for u in unidades),
                  key=lambda x: (bool(leidas[x[0]].usos), orden[x[0]]))


# (text of a unit, what it keeps to itself, its aliases, its usings)
CASOS = [
    ("namespace {\nconst QString SQLInsertar = QStringLiteral(\"x\");\n"
     "QVariant Campo(const QSqlRecord &f, const char *n) { return f.value(n); }\n"
     "class TDelegado : public QStyledItemDelegate { void paint() const {} };\n"
     "using Fila = QVariantMap;\nconstexpr int Derecha = 2;\n}\n",
     {"SQLInsertar", "Campo", "TDelegado", "Derecha"}, {"Fila": "QVariantMap"}, set()),
    ("namespace Reglas = PersonaABM;\nvoid TFPersona::Guardar() { int x = 1; Reglas::Guardar(x); }\n",
     set(), {"Reglas": "namespace PersonaABM"}, set()),
    ("static QString Texto(int n) { return {}; }\nstatic const int kMaximo = 3;\n"
     "QString PublicaDeLaUnidad(int n) { static int veces = 0; return Texto(n); }\n",
     {"Texto", "kMaximo"}, {}, set()),
    ("#define COLUMNA_FECHA 3\nnamespace Caja {\nvoid Publica() {}\n}\n", {"COLUMNA_FECHA"}, {}, set()),
    ("using namespace FuncionesCobranzas;\nvoid F() {}\n", set(), {}, {":using namespace FuncionesCobranzas"}),
    ("using FuncionesCobranzas::Importe;\n", set(), {}, {":using FuncionesCobranzas :: Importe"}),
    ("namespace X {\nusing namespace Y;\n}\n", set(), {}, {"X:using namespace Y"}),
    ("void F() { using namespace std::chrono; auto d = 1s; }\n", set(), {}, set()),
    ("namespace {\n// namespace { comment\nconst char *Texto = \"namespace {\";\n}\nint Publica() { return 0; }\n",
     {"Texto"}, {}, set()),
    ("namespace {\nenum class TModo { A, B };\nstruct TFila;\n}\n", {"TModo", "TFila"}, {}, set()),
    ("namespace {\ntemplate <class T, typename U> T Mayor(T a, U b) { return a; }\n}\n", {"Mayor"}, {}, set()),
]

# (unit, unit, whether they clash)
CHOQUES = [
    ("namespace {\nQString Importe(const Currency &c);\n}\n",
     "namespace {\nQString Importe(double d);\n}\n", True),
    ("namespace {\nstruct TRegistro {};\n}\n",
     "#include \"db/Registro.h\"\nTRegistro::TRegistro() {}\n", True),
    ("namespace {\nint Local() { return 1; }\n}\n",
     "int Publica() { return 2; }\n", False),
    ("namespace Reglas = PersonaABM;\n", "namespace Reglas = PersonaABM;\n", False),
    ("namespace Reglas = PersonaABM;\n", "namespace Reglas = SolicitudABM;\n", True),
    ("namespace Reglas = PersonaABM;\n", "void F() { Reglas::G(); }\n", True),
    ("using namespace FixturaCobranzas;\nvoid F() {}\n", "using namespace FixturaCobranzas;\nvoid G() {}\n", False),
    ("using namespace FixturaCobranzas;\nvoid F() {}\n", "void G() {}\n", False),
    ("using namespace FixturaCobranzas;\n", "using namespace FixturaVentas;\n", True),
    ("int PagoDeMarzo(int alquiler, const QString &aCuenta = {});\n", "void F() { x = aCuenta; }\n", False),
    ("void F() { registro.Campo(); }\n", "namespace {\nint Campo() { return 1; }\n}\n", False),
]


# (names unit `de`'s headers show, unit `a`, names `a`'s own headers show,
#  what `de` brings `a`)
TRAIDOS = [
    ({"TFila"}, "using namespace ImagenesAPublicar;\nvoid F() { TFila f; }\n",
     {"ImagenesAPublicar::TFila"}, {"TFila"}),
    ({"Caja::Importe"}, "using namespace Caja;\nQString F() { return Importe(1); }\n", set(), {"Importe"}),
    ({"Caja::Importe"}, "QString F() { return Importe(1); }\n", set(), set()),
    ({"Texto", "TOtra"}, "QString F() { return Texto(1); }\n", {"Texto"}, set()),
    ({"MAXIMO"}, "int F() { int MAXIMO = 2; return MAXIMO; }\n", set(), {"MAXIMO"}),
    ({"AlquilerABM", "AlquilerABM::Guardar"},
     "using namespace DialogosContratos;\nconstexpr auto Editor = AlquilerABM;\n", set(), {"AlquilerABM"}),
]


# (text of a unit, the classes it defines for others)
CLASES = [
    ("class TFijo : public QObject { Q_OBJECT };\nstruct TDatos;\nclass TUsada *p;\n"
     "namespace {\nstruct TPropia {};\n}\nnamespace Caja {\nstruct TFila final { int n; };\n}\n"
     "void F() { struct TDentro {}; }\n", {"TFijo", "Caja::TFila"}),
]


def probar_casos() -> list:
    mal = []
    for texto, esperado in CLASES:
        if leer(texto).clases != esperado:
            mal.append(f"clases mal leídas: {texto[:50]!r}: {leer(texto).clases} en lugar de {esperado}")
    for vista_de, texto, vista_a, esperado in TRAIDOS:
        leido = traidos(Unidad(), vista_de, leer(texto), vista_a)
        if leido != esperado:
            mal.append(f"traídos mal leídos: {texto[:50]!r}: {leido} en lugar de {esperado}")
    for texto, locales, alias, usos in CASOS:
        u = leer(texto)
        if (u.locales, u.alias, u.usos) != (locales, alias, usos):
            mal.append(f"caso mal leído: {texto[:50]!r}: {(u.locales, u.alias, u.usos)} "
                       f"en lugar de {(locales, alias, usos)}")
    for a, b, esperado in CHOQUES:
        if chocan(leer(a), leer(b)) != esperado:
            mal.append(f"choque mal leído ({'se esperaba' if esperado else 'no se esperaba'}): {a[:40]!r} / {b[:40]!r}")
    return mal


def repetidas(unidades) -> list:
    """Classes two units of one target define outside an anonymous namespace:
    the linker keeps one class's inline members for both without a word."""
    donde = {}
    for u in unidades:
        for c in leida(pathlib.Path(u).resolve()).clases:
            donde.setdefault(c, []).append(u)
    return [f"La clase {c} está definida en {' y '.join(us)}: póngala en un espacio anónimo."
            for c, us in sorted(donde.items()) if len(us) > 1]


def main(argv) -> int:
    if len(argv) == 2 and argv[1] == "--casos":
        mal = probar_casos()
        for linea in mal:
            print(linea)
        return 1 if mal else 0
    if len(argv) < 2 or not argv[1].isdigit():
        print(__doc__)
        return 2
    errores = repetidas(argv[2:])
    for linea in errores:
        print(linea, file=sys.stderr)
    if errores:
        return 1
    for unidad, lote in repartir(int(argv[1]), argv[2:]):
        print(f"{unidad}\t{lote}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
