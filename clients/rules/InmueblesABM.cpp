/*
 * Builds the property list's query and carries out the actions taken from the list. Preparar fills
 * a template with the SQL, row key, order and parameters, leaving the search placeholder in the
 * text. The company id comes from the session's user, who must be set before the database
 * functions run. Deleting, marking as sold and archiving first check that the property belongs to
 * that company and raise EZupel if not. The classified ads travel as a plain list of texts from
 * one query to three writers that share a heading.
 */
#include "clients/rules/InmueblesABM.h"
#include "base/Error.h"
#include "clients/rules/Inmueble.h"
#include "db/Consulta.h"
#include "db/Dialecto.h"
#include "db/Transaccion.h"
#include "report/Reporte.h"
#include "report/XLSfile.h"
#include "session/Globales.h"
#include <QDate>

namespace {
// The list's columns, and the rest of its statement after the FROM clause
// (__DESDE__, each branch's own) and its WHERE (__DONDE__).
const QString SQLRama = QStringLiteral(
    "SELECT I.idInmueble, I.codigo, TI.Nombre AS TipoInmueble, PR.Nombre AS Provincia, L.Nombre AS Localidad, "
    "I.direccion AS dir, P.Nombre AS Propietario, I.idPropietario, E.descripcion AS Estado, OI.precio, M.Nombre AS moneda, "
    "O.operacion, I.idEstado, OI.idOperacion, "
    "CASE WHEN I.piso IS NULL OR TRIM(I.piso) = '' THEN I.direccion ELSE I.direccion || ' - Nro:' || "
    "  COALESCE(I.numero, '') || ' Piso:' || SUBSTR(I.piso, 1, 2) || ' Dto:' || SUBSTR(COALESCE(I.dpto, ''), 1, 3) "
    "  END AS Direccion, "
    "I.titulo, T.Nombre AS Vendedor, CASE WHEN I.tipoNegocio = 2 THEN 'Sí' ELSE 'No' END AS Exclusividad, "
    "CASE WHEN I.tipoNegocio = 2 AND I.fechaVtoNegocio < :hoy THEN 'Vencida' WHEN I.tipoNegocio = 2 THEN 'Activa' "
    "  ELSE 'Sin Exclusividad' END AS SituacionExc, "
    "CASE WHEN OI.idOperacion IN (6, 7) THEN 0 ELSE __DIAS__ END AS DiasDeAlta, D.Nombre AS Contacto, "
    "CASE WHEN I.publicarEnWeb = 1 THEN 'Sí' ELSE 'No' END AS PublicadoEnWeb, "
    "CASE WHEN I.cartel = 1 THEN 'Sí' ELSE 'No' END AS Cartel, "
    "CASE WHEN I.publicarEnDiario = 1 THEN 'Sí' ELSE 'No' END AS PublicadoEnDiario "
    "FROM __DESDE__ "
    "INNER JOIN TiposDeInmuebles TI ON TI.idTipo = I.idTipoInmueble "
    "LEFT JOIN Estados E ON E.idEstado = I.idEstado "
    "LEFT JOIN Provincias PR ON PR.idProvincia = I.idProvincia "
    "LEFT JOIN Localidades L ON L.idLocalidad = I.idLocalidad "
    "LEFT JOIN OperacionesDeInmueble OI ON OI.idInmueble = I.idInmueble "
    "LEFT JOIN Operaciones O ON O.idOperacion = OI.idOperacion "
    "LEFT JOIN Monedas M ON M.idMoneda = OI.idMoneda "
    "LEFT JOIN Usuarios T ON T.idUsuario = I.idTomador "
    "LEFT JOIN Personas D ON D.idPersona = I.idDerivador "
    "WHERE __FILTRO_DE_BUSQUEDA__ AND I.idEmpresa = :idEmpresa AND __DONDE__ "
    "AND (:archivado = 1 OR I.archivado = 0 OR I.archivado IS NULL) "
    "AND (:idTipo = -1 OR I.idTipoInmueble = :idTipo) "
    "AND (:idPais = -1 OR I.idPais = :idPais) AND (:idProvincia = -1 OR I.idProvincia = :idProvincia) "
    "AND (:idLocalidad = -1 OR I.idLocalidad = :idLocalidad) AND (:idBarrio = -1 OR I.idBarrio = :idBarrio) "
    "AND (:idPropietario = -1 OR I.idPropietario = :idPropietario) AND (:idEstado = -1 OR I.idEstado = :idEstado) "
    "AND (:idMoneda = -1 OR OI.idMoneda = :idMoneda) "
    "AND (:soloAPublicarEnWeb = 0 OR I.publicarEnWeb = 1) AND (:destacado = 0 OR I.destacado = 1) "
    "AND (:cantDormitorios = -1 OR I.cantDormitorios = :cantDormitorios) "
    "AND (:rangoDePrecios = 0 OR OI.precio BETWEEN :precioDesde AND :precioHasta) "
    "AND (:idOperacion = -1 OR EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble "
    "     AND (X.idOperacion = :idOperacion OR (:idOperacion = -2 AND X.idOperacion IN (2, 3, 9)))))");

// One row per property and operation, ordered by the owner's name (the
// owner's key, then the property's and the operation's, between equal
// names: a row's place is the same on every page and read). The properties
// are read from the agency's persons in the order of their names (an index
// of them), each person's properties and operations by their keys, so the
// first page reads the rows it shows and stops, whatever the agency holds;
// sorted after every property's owner was looked up, the first rows waited
// for all of them. The persons are the outer loop: the embedded engine
// keeps a CROSS JOIN's order (without statistics it would start from the
// properties and sort them all). A property the program cannot save
// without an owner may still have none (from before that check): such
// properties are listed first, as a missing name sorts, by a second branch
// that only an agency holding any of them is given (the server would
// otherwise sort every row of the union to find the first ones).
QString SQLLista(const QSqlDatabase &db, bool conSinDuenio)
{
    // An id filter set to -1 is off: with :idTipo = -1 the test is true for every row, with 4 only
    // type 4 stays. :archivado = 1 adds the archived properties instead of showing them alone.
    // :idOperacion looks at the property, not the row: filtering by 2 a property with operations 1
    // and 2 keeps both its rows, and -2 accepts any of 2, 3 and 9. Currency and price test the
    // row's own operation, so they can drop one row and keep the other.
    QString rama = SQLRama;
    rama.replace(QStringLiteral("__DIAS__"), Dialecto::DiasEntre(db, QStringLiteral("I.fechaIngreso"), QStringLiteral(":hoy")));
    // replace changes the string in place, so each branch starts from its own copy; otherwise the
    // second would find no __DESDE__ left to fill.
    const QString conDuenio = QString(rama)
                                  .replace(QStringLiteral("__DESDE__"), QStringLiteral("Personas P CROSS JOIN Inmuebles I"))
                                  .replace(QStringLiteral("__DONDE__"), QStringLiteral("P.idEmpresa = :idEmpresa AND I.idPropietario = P.idPersona"));
    if (!conSinDuenio) return conDuenio;
    // The branches exclude each other, one asking for a null owner and the other for a matching
    // one, so UNION ALL cannot repeat a row. The search placeholder now appears twice, and both
    // have to be filled.
    return QString(rama)
               .replace(QStringLiteral("__DESDE__"), QStringLiteral("Inmuebles I LEFT JOIN Personas P ON P.idPersona = I.idPropietario"))
               .replace(QStringLiteral("__DONDE__"), QStringLiteral("I.idPropietario IS NULL"))
        + QStringLiteral(" UNION ALL ") + conDuenio;
}

// Whether the agency holds a property without an owner.
bool HaySinDuenio(const QSqlDatabase &db, int idEmpresa)
{
    TConsulta q(db, QStringLiteral("SELECT 1 FROM Inmuebles WHERE idEmpresa = :e AND idPropietario IS NULL LIMIT 1"));
    q.Bind(QStringLiteral("e"), idEmpresa).Exec();
    return q.Next();
}

int IdEmpresa() { return UsuarioActual.idEmpresa; }

// The state of a property of the current company; EZupel for any other id.
int EstadoDe(int idInmueble)
{
    // A null state comes back as 0, so Archivar, which requires 1, refuses such a property.
    TConsulta q(QStringLiteral("SELECT COALESCE(idEstado, 0) FROM Inmuebles WHERE idInmueble = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idInmueble).Bind(QStringLiteral("idEmpresa"), IdEmpresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el inmueble con código interno %1.").arg(idInmueble));
    return q.Valor(0).toInt();
}
// Called for the exception alone: EstadoDe raises when the id is not one of the company's, and the
// state itself is dropped.
void VerificarDeLaEmpresa(int idInmueble) { EstadoDe(idInmueble); }
}

void InmueblesABM::Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &c, const QSqlDatabase &db)
{
    // The check for properties without an owner runs on each call, so the statement may gain or
    // lose its first branch between two refreshes.
    plantilla.SetSQL(SQLLista(db, HaySinDuenio(db, IdEmpresa())));
    // The property alone does not identify a row: one offered under two operations gives two rows
    // with the same idInmueble. One without operations gives a single row whose idOperacion is
    // null.
    plantilla.SetClave({QStringLiteral("idInmueble"), QStringLiteral("idOperacion")});
    // The user's own order (a column title clicked) stays across refreshes.
    if (plantilla.Orden().isEmpty()) plantilla.SetOrden({QStringLiteral("Propietario"), QStringLiteral("idPropietario")}, false);
    // The names must equal the statement's placeholders without the colon. Flags go as 1 or 0
    // because the SQL compares them with numbers. With rangoDePrecios at 0 the two prices have no
    // effect. Today's date is fixed here, so exclusivity and days listed are reckoned from the
    // last Preparar.
    const QList<QPair<const char *, QVariant>> p = {
        {"hoy", QDate::currentDate()},        {"idEmpresa", IdEmpresa()},           {"archivado", c.archivados ? 1 : 0},
        {"idTipo", c.idTipoInmueble},         {"idPais", c.idPais},                 {"idProvincia", c.idProvincia},
        {"idLocalidad", c.idLocalidad},       {"idBarrio", c.idBarrio},             {"idPropietario", c.idPropietario},
        {"idEstado", c.idEstado},             {"idMoneda", c.idMoneda},             {"soloAPublicarEnWeb", c.soloWeb ? 1 : 0},
        {"destacado", c.destacados ? 1 : 0},  {"cantDormitorios", c.cantDormitorios}, {"rangoDePrecios", c.rangoDePrecios ? 1 : 0},
        {"precioDesde", c.precioDesde.ToVariant()}, {"precioHasta", c.precioHasta.ToVariant()}, {"idOperacion", c.idOperacion}};
    for (const auto &x : p) plantilla.SetParametro(QLatin1String(x.first), x.second);
}

TFiltrosInmuebles InmueblesABM::CriteriosIniciales(int estadoInicial, int operacionInicial, bool soloWeb)
{
    TFiltrosInmuebles c;
    // The query leaves the neighbourhood out only when it is -1, so the value is set here
    // explicitly.
    c.idBarrio = -1;
    // The start filters are taken unchanged and follow the query's convention: -1 lists every
    // state, and -2 is a valid operation.
    c.idEstado = estadoInicial;
    c.idOperacion = operacionInicial;
    c.soloWeb = soloWeb;
    return c;
}

QString InmueblesABM::Titulo(bool soloWeb, int estadoInicial)
{
    if (estadoInicial == 1) return QStringLiteral("Listado de inmuebles disponibles");
    if (soloWeb) return QStringLiteral("Listado de inmuebles publicados en Internet");
    return QStringLiteral("Listado de inmuebles");
}

InmueblesABM::THabilitacion InmueblesABM::Habilitacion(int idEstado, const QString &operacion)
{
    THabilitacion h;
    // The operation is compared exactly, letter case included. State 1 with "Venta" can be marked
    // as sold or archived but not rented or reserved, and a row without an operation cannot be
    // rented either.
    const bool alquilable = idEstado == 1 && operacion == QLatin1String("Alquiler");
    h.alquilar = h.reservar = alquilable;
    h.irAlContrato = idEstado == 3;
    // State 6 is the one Archivar writes, so an archived property can be brought back through a
    // re-entry.
    h.reIngreso = idEstado == 2 || idEstado == 6;
    h.marcarVendido = h.archivar = idEstado == 1;
    return h;
}

InmueblesABM::TBusqueda InmueblesABM::Busqueda(bool configurada, const QString &campoDeLaEmpresa)
{
    TBusqueda b;
    if (configurada) {
        // `campos` and `descripciones` are read by the same index and must stay in step. The
        // prefixes are the table aliases of the list's statement, so renaming an alias there
        // breaks the search here.
        b.campos = {QStringLiteral("I.Titulo"), QStringLiteral("TI.Nombre"), QStringLiteral("I.codigo"), QStringLiteral("I.direccion"),
                    QStringLiteral("T.nombre")};
        b.descripciones = {QStringLiteral("Título"), QStringLiteral("Tipo de Inmueble"), QStringLiteral("Código"),
                           QStringLiteral("Dirección"), QStringLiteral("Vendedor")};
    } else {
        b.campos = {QStringLiteral("TI.Nombre"), QStringLiteral("I.codigo"), QStringLiteral("I.direccion"), QStringLiteral("P.nombre")};
        b.descripciones = {QStringLiteral("Tipo de Inmueble"), QStringLiteral("Código"), QStringLiteral("Dirección"),
                           QStringLiteral("Propietario")};
    }
    b.campoInicial = QStringLiteral("I.direccion");
    // The stored field becomes part of the WHERE clause: only one of the
    // window's own fields is taken, whatever the row holds.
    if (configurada) {
        // The comparison ignores case and outer spaces, and what is kept is the window's own
        // spelling: " i.codigo " selects "I.codigo". A field outside the list leaves the address
        // as the default.
        for (const QString &c : b.campos)
            if (c.compare(campoDeLaEmpresa.trimmed(), Qt::CaseInsensitive) == 0) b.campoInicial = c;
    }
    return b;
}

QString InmueblesABM::CampoDeBusquedaDeLaEmpresa()
{
    // If the company has several rows, the one with the lowest idConfiguracion decides, so the
    // answer does not change between reads.
    TConsulta q(QStringLiteral("SELECT campoDeBusqueda FROM ConfiguracionBuscadorEntidad WHERE idEmpresa = :idEmpresa "
                               "AND idEntidad = 2 ORDER BY idConfiguracion LIMIT 1"));
    return q.Bind(QStringLiteral("idEmpresa"), IdEmpresa()).Escalar().toString();
}

QList<InmueblesABM::TColumnaConfigurada> InmueblesABM::ColumnasDeLaEmpresa(const QStringList &camposDelResultado)
{
    TConsulta q(QStringLiteral("SELECT nombreColumna, nombreVisible, ancho, visible FROM ConfiguracionColumnasEntidad "
                               "WHERE idEmpresa = :idEmpresa AND idEntidad = 2 ORDER BY posicion, idConfiguracion"));
    q.Bind(QStringLiteral("idEmpresa"), IdEmpresa()).Exec();
    QList<TColumnaConfigurada> r;
    while (q.Next()) {
        // A null `visible` reads as 0, so that column is left out just like one marked hidden.
        if (q.Valor(3).toInt() != 1) continue;
        // The name is matched without regard to case, but the result's own spelling is returned: "
        // PRECIO" gives "precio". The caller can then use it as a field name directly.
        const QString campo = q.Valor(0).toString().trimmed();
        // A name the query does not have would show an empty column.
        for (const QString &c : camposDelResultado)
            if (c.compare(campo, Qt::CaseInsensitive) == 0) r.append({c, q.Valor(1).toString(), q.Valor(2).toInt()});
    }
    return r;
}

QString InmueblesABM::TablaRelacionada(int idInmueble)
{
    // The order is the order of precedence, and each position doubles as the number the query
    // returns.
    static const char *const tablas[] = {"Alquileres", "ReservasDeVenta", "ReservasDeAlquiler", "Ventas", "ReIngresosDeInmuebles",
                                         "SL_SeguimientosDeSolicitud", "Eventos", "AlquilerTemporalEnc"};
    QStringList partes;
    // The bound 8 is the length of the array above; a table added there is not looked at until
    // this number grows with it.
    for (int i = 0; i < 8; ++i)
        partes << QStringLiteral("SELECT %1 AS n WHERE EXISTS (SELECT 1 FROM %2 WHERE idInmueble = :id)").arg(i).arg(QLatin1String(tablas[i]));
    // Each branch gives its number only when its table holds the property, and the lowest one
    // wins. A property with rows in Ventas (3) and Eventos (6) gives 3, so "Ventas" is returned.
    TConsulta q(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY n LIMIT 1"));
    const QVariant n = q.Bind(QStringLiteral("id"), idInmueble).Escalar();
    return n.isValid() && !n.isNull() ? QLatin1String(tablas[n.toInt()]) : QString();
}

void InmueblesABM::Eliminar(int idInmueble)
{
    // Opened before the checks so that they and the deletes belong to the same transaction. An
    // exception anywhere before Confirmar leaves the property as it was.
    TTransaccion t;
    VerificarDeLaEmpresa(idInmueble);
    if (!TablaRelacionada(idInmueble).isEmpty()) throw EZupel(TextoTieneRelaciones);
    // Inmuebles goes last, so no dependent row is left pointing at a deleted property. These
    // statements filter by idInmueble alone and rely on the company check above having passed.
    for (const char *tabla : {"OperacionesDeInmueble", "Imagenes", "Documentos", "GastosFijosDeInmueble", "AtributosDinamicosDeInmueble",
                              "PublicacionesDeInmueble", "InmueblesComparables", "Inmuebles"})
        EjecutarSQL(QStringLiteral("DELETE FROM %1 WHERE idInmueble = :id").arg(QLatin1String(tabla)), {{QStringLiteral("id"), idInmueble}});
    t.Confirmar();
}

void InmueblesABM::MarcarVendido(int idInmueble)
{
    // GuardarEstadoInmueble is given only the id and the new state, so the company has to be
    // checked before it.
    VerificarDeLaEmpresa(idInmueble);
    GuardarEstadoInmueble(idInmueble, int(TIdEstadoInmueble::Vendido));
}

void InmueblesABM::Archivar(int idInmueble)
{
    // This also covers the company check, since EstadoDe raises for a property that is not the
    // company's.
    if (EstadoDe(idInmueble) != 1) throw EZupel(QStringLiteral("Solo se puede archivar un inmueble disponible."));
    TTransaccion t;
    // Both columns are needed: `archivado` takes the property out of the normal list, while state
    // 6 is what Habilitacion looks at to allow a re-entry.
    EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET idEstado = 6, archivado = 1 WHERE idInmueble = :id AND idEmpresa = :idEmpresa"),
                {{QStringLiteral("id"), idInmueble}, {QStringLiteral("idEmpresa"), IdEmpresa()}});
    t.Confirmar();
}

bool InmueblesABM::TieneVentasSinFinalizar(int idInmueble, int exceptoVenta)
{
    // A sale counts as finished once it has a deed and no instalment with a null payment date.
    // With a deed and two instalments, one of them unpaid, it is still open; with a deed and no
    // instalments at all it is finished. A null `cancelado` reads as not cancelled.
    TConsulta q(QStringLiteral(
        "SELECT 1 FROM Ventas V WHERE V.idInmueble = :id AND V.idVenta <> :excepto AND COALESCE(V.cancelado, 0) = 0 "
        "AND (V.idEscriturizacion IS NULL "
        "OR EXISTS (SELECT 1 FROM FormasDePagoVentas F WHERE F.idVenta = V.idVenta AND F.fechapago IS NULL)) LIMIT 1"));
    return q.Bind(QStringLiteral("id"), idInmueble).Bind(QStringLiteral("excepto"), exceptoVenta).Escalar().isValid();
}

QStringList InmueblesABM::AvisosClasificados()
{
    // NULLS FIRST is written out because database engines differ on where nulls sort, and
    // idInmueble settles equal titles. A marked property without a text still gives one empty ad.
    TConsulta q(QStringLiteral("SELECT COALESCE(aviso, '') FROM Inmuebles WHERE idEmpresa = :idEmpresa AND publicarEnDiario = 1 "
                               "ORDER BY titulo NULLS FIRST, idInmueble"));
    q.Bind(QStringLiteral("idEmpresa"), IdEmpresa()).Exec();
    QStringList r;
    while (q.Next()) r << q.Valor(0).toString();
    return r;
}

QByteArray InmueblesABM::DocumentoClasificados(const QStringList &avisos)
{
    QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                               "<body style=\"font-family: 'Courier New'\"><p>%1</p>"
                               "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" style=\"font-family: 'Courier New'\">\n")
                    .arg(TituloClasificados.toHtmlEscaped());
    // The ad is escaped so that "<" or "&" in it shows as text. Each row starts from a new literal
    // with a single arg, so a "%1" typed in an ad is left alone.
    for (const QString &a : avisos) h += QStringLiteral("<tr><td>%1</td></tr>\n").arg(a.toHtmlEscaped());
    h += QStringLiteral("</table></body></html>\n");
    return h.toUtf8();
}

void InmueblesABM::PlanillaClasificados(const QString &ruta, const QStringList &avisos)
{
    TXLSfile x;
    x.FileName = ruta;
    x.AgregarCeldaTexto(1, 1, TituloClasificados, TXLSfile::AtributosTitulo);
    // The heading takes row 1, so ads start at row 2: three ads fill rows 2 to 4. The column comes
    // first in the call and stays at 1.
    int fila = 2;
    for (const QString &a : avisos) x.AgregarCeldaTexto(1, fila++, a);
    x.GuardarArchivo();
}

std::unique_ptr<TReporte> InmueblesABM::ReporteClasificados(const QStringList &avisos)
{
    auto r = std::make_unique<TReporte>();
    r->titulo = TituloClasificados.trimmed();
    // The detail takes its text by row number, so this count must equal the number of ads; a
    // larger one would print empty rows.
    r->cantidadFilas = int(avisos.size());
    const double ancho = r->AnchoUtil();
    QFont courier(QStringLiteral("Courier New"), 10);
    r->AgregarBanda(TTipoBanda::Titulo, 12).Texto(QStringLiteral("Titulo"), QRectF(0, 0, ancho, 10), TituloClasificados,
                                                  FuenteReporte(14, true));
    TBanda &d = r->AgregarBanda(TTipoBanda::Detalle, 8, QStringLiteral("Detalle"));
    // The list is captured by value because the report is returned and its rows are read after
    // this function ends; a reference would depend on the caller's list still existing. An index
    // out of range gives an empty text.
    TElemento &e = d.Campo(QStringLiteral("aviso"), QRectF(0, 0, ancho, 8), [avisos](const TFila &f) { return avisos.value(f.fila); },
                           courier);
    e.ajustarAlto = true;
    e.bordes = TodosLosBordes;
    return r;
}
