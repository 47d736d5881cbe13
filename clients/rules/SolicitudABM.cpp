/*
 * Loads, checks and saves a request with its two sets of child rows, attributes and follow-ups,
 * and turns a request into search filters for properties. Columnas drives both the INSERT and the
 * UPDATE, and Caracteristicas feeds that list, the new row and the summary text. Rows travel as
 * maps with lower-case keys, which V, Entero and Enlazar depend on. Guardar holds the transaction:
 * Escribir writes the request first and then the children with its id, and both caches are tied to
 * the commit before it happens.
 */
#include "clients/rules/SolicitudABM.h"
#include "base/Error.h"
#include "clients/rules/ValorAtributoDinamico.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"

namespace {
// Every column the editor writes, in the order of the insert.
const QStringList &Columnas()
{
    // Built once, on the first call, and shared afterwards.
    static const QStringList c = [] {
        QStringList l{QStringLiteral("fecha"), QStringLiteral("idSolicitante"), QStringLiteral("obs"),
                      QStringLiteral("idTipoInmueble"), QStringLiteral("idTipoInmueble2"), QStringLiteral("idTipoInmueble3"),
                      QStringLiteral("idPais"), QStringLiteral("idProvincia"), QStringLiteral("idLocalidad"),
                      QStringLiteral("idOperacion"), QStringLiteral("idMoneda")};
        // A feature added to Caracteristicas enters both statements through this line, so the
        // table needs a column of that name.
        for (const auto &f : SolicitudABM::Caracteristicas()) l << QLatin1String(f.columna);
        l << QStringLiteral("activa") << QStringLiteral("rangoDePrecios") << QStringLiteral("precioDesde")
          << QStringLiteral("precioHasta") << QStringLiteral("cantDormitorios") << QStringLiteral("fechaAlta")
          << QStringLiteral("fechaMod") << QStringLiteral("idUsuario") << QStringLiteral("idEmpresa") << QStringLiteral("estado");
        return l;
    }();
    return c;
}

// Callers may write the column name in its usual case, but the map's keys have to be in lower case
// already. A missing key gives an invalid QVariant.
QVariant V(const QVariantMap &fila, const char *campo) { return fila.value(QString::fromLatin1(campo).toLower()); }
// Returns nulo for a missing or null value, which keeps "not set" apart from a stored 0.
int Entero(const QVariantMap &fila, const char *campo, int nulo)
{
    const QVariant v = V(fila, campo);
    return v.isNull() || !v.isValid() ? nulo : v.toInt();
}

QString SqlInsertar()
{
    // Names and markers come from the same list, so they stay in step whatever its order. Markers
    // are in lower case to match the keys of the row.
    QStringList marcas;
    for (const QString &c : Columnas()) marcas << u':' + c.toLower();
    return QStringLiteral("INSERT INTO SL_Solicitudes (%1) VALUES (%2) RETURNING idSolicitud")
        .arg(Columnas().join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString SqlModificar()
{
    QStringList asignaciones;
    // The creation date is skipped so that an edit does not overwrite it. idempresa appears both
    // in the SET and in the WHERE with one value, so the company of a matched row does not change.
    for (const QString &c : Columnas())
        if (c != QLatin1String("fechaAlta")) asignaciones << c + QStringLiteral(" = :") + c.toLower();
    return QStringLiteral("UPDATE SL_Solicitudes SET %1 WHERE idSolicitud = :idsolicitud AND idEmpresa = :idempresa")
        .arg(asignaciones.join(QStringLiteral(", ")));
}

void Enlazar(TConsulta &q, const QVariantMap &fila, bool conClave)
{
    // Flags are small integers in the table: PostgreSQL will not take a boolean there.
    for (const QString &c : Columnas()) {
        const QVariant v = fila.value(c.toLower());
        q.Bind(c.toLower(), v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v);
    }
    // A new request has no key to bind: the INSERT has no such marker and the database assigns the
    // id.
    if (conClave) q.Bind(QStringLiteral("idsolicitud"), fila.value(QStringLiteral("idsolicitud")));
}

QVariantMap Minusculas(const QVariantMap &fila)
{
    QVariantMap r;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) r.insert(it.key().toLower(), it.value());
    return r;
}

// Formats the date column of the follow-up grid; a value that is not a date gives an empty text.
QString Fecha(const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
}

const QList<SolicitudABM::TCaracteristica> &SolicitudABM::Caracteristicas()
{
    // The first text is the column and the second the wording shown, which may differ: "garaje" is
    // shown as "Cochera". Each wording carries its own separator.
    static const QList<TCaracteristica> c = {
        {"cocina", "Cocina - "}, {"lavadero", "Lavadero - "}, {"comedor", "Comedor - "}, {"terraza", "Terraza - "},
        {"jardin", "Jardín - "}, {"garaje", "Cochera - "}, {"armario", "Armario - "}, {"calefaccion", "Calefacción - "},
        {"muebles", "Muebles - "}, {"luz", "Luz - "}, {"agua", "Agua - "}, {"gas", "Gas - "}, {"aire", "Aire - "},
        {"telefono", "Teléfono - "}, {"cable", "Cable - "}, {"asfalto", "Asfalto - "}, {"cloaca", "Cloacas - "}};
    return c;
}

QVariantMap SolicitudABM::FilaNueva()
{
    QVariantMap f;
    f[QStringLiteral("fecha")] = QDate::currentDate();
    // Validar refuses -1 as the first type, so a new request cannot pass until one is chosen. The
    // second and third types start at -2, the same value GetCriteriosBusqueda uses when they are
    // null.
    f[QStringLiteral("idtipoinmueble")] = -1;
    f[QStringLiteral("idtipoinmueble2")] = -2;
    f[QStringLiteral("idtipoinmueble3")] = -2;
    // Without a current company the location falls back to -1, the value GetCriteriosBusqueda also
    // gives to a null one.
    const TEmpresa *e = EmpresaActual();
    f[QStringLiteral("idpais")] = e ? e->idPais : -1;
    f[QStringLiteral("idprovincia")] = e ? e->idProvincia : -1;
    f[QStringLiteral("idlocalidad")] = e ? e->idLocalidad : -1;
    f[QStringLiteral("idoperacion")] = -1;
    f[QStringLiteral("idmoneda")] = -1;
    // Each feature starts as an explicit false, so none is written as null when the user leaves it
    // alone.
    for (const auto &c : Caracteristicas()) f[QLatin1String(c.columna)] = false;
    f[QStringLiteral("activa")] = true;
    f[QStringLiteral("rangodeprecios")] = false;
    f[QStringLiteral("preciodesde")] = Currency().ToVariant();
    f[QStringLiteral("preciohasta")] = Currency().ToVariant();
    return f;
}

QVariantMap SolicitudABM::CargarFila(int idSolicitud)
{
    TConsulta q(QStringLiteral("SELECT * FROM SL_Solicitudes WHERE idSolicitud = :id AND idEmpresa = :empresa"));
    q.Bind(QStringLiteral("id"), idSolicitud).Bind(QStringLiteral("empresa"), UsuarioActual.idEmpresa).Exec();
    // A request of another company fails in the same way as one that does not exist, because the
    // company is part of the condition.
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la solicitud con código %1.").arg(idSolicitud));
    QVariantMap f;
    const QSqlRecord r = q.Registro();
    for (int i = 0; i < r.count(); ++i) f.insert(r.fieldName(i).toLower(), q.Valor(i));
    return f;
}

QStringList SolicitudABM::Validar(const QVariantMap &fila)
{
    QStringList l;
    if (V(fila, "idSolicitante").toString().trimmed().isEmpty()) l << QStringLiteral("- Debe indicar el solicitante.");
    // A null type is read as -1, so an empty field and an unchosen one give the same message.
    if (Entero(fila, "idTipoInmueble", -1) == -1) l << QStringLiteral("- Debe indicar el tipo de inmueble solicitado.");
    return l;
}

void SolicitudABM::ConfigurarAtributos(TFilasEnCache &filas)
{
    // The statements come from ValorAtributoDinamico, which is told that the owner of the values
    // is a request. The columns below only choose what the grid shows.
    filas.SetSentencias(ValorAtributoDinamico::Sentencias(TDuenioAtributo::Solicitud));
    filas.SetCampoClave(QStringLiteral("idDetalle"));
    filas.SetColumnas({{QStringLiteral("descAtributo"), QStringLiteral("Descripción del Atributo")},
                       {QStringLiteral("Valor"), QStringLiteral("Valor")},
                       {QStringLiteral("descValor"), QStringLiteral("Descripción Valor")}});
}

void SolicitudABM::CargarAtributos(TFilasEnCache &filas, int idSolicitud)
{
    // Loads the stored values, then replaces each "Valor" with the text for the grid. Confirmado
    // has to come after the loop: Modificar marks rows as changed, and they would otherwise be
    // written at the next save.
    filas.Cargar(TDM::Conexion(), ValorAtributoDinamico::SQLValores(TDuenioAtributo::Solicitud), {{QStringLiteral("id"), idSolicitud}});
    for (int i = 0; i < filas.Filas(); ++i)
        filas.Modificar(i, {{QStringLiteral("Valor"), ValorAtributoDinamico::TextoValorEnGrilla(filas.Fila(i))}});
    // Showing the text changes nothing to write.
    filas.Confirmado();
}

void SolicitudABM::ConfigurarSeguimientos(TFilasEnCache &filas)
{
    // The UPDATE leaves idSolicitud alone, so a follow-up stays with its request. The INSERT takes
    // that id from Escribir, which passes it when applying the cache.
    filas.SetSentencias(
        {QStringLiteral("INSERT INTO SL_SeguimientosDeSolicitud (idSolicitud, fecha, detalle, idInmueble, idUsuario, idEstado, "
                        "respuesta, diasRecordatorio) VALUES (:idSolicitud, :fecha, :detalle, :idInmueble, :idUsuario, "
                        ":idEstado, :respuesta, :diasRecordatorio) RETURNING idSeguimiento"),
         QStringLiteral("UPDATE SL_SeguimientosDeSolicitud SET fecha = :fecha, detalle = :detalle, idInmueble = :idInmueble, "
                        "idUsuario = :idUsuario, idEstado = :idEstado, respuesta = :respuesta, diasRecordatorio = :diasRecordatorio "
                        "WHERE idSeguimiento = :OLD_idSeguimiento"),
         QStringLiteral("DELETE FROM SL_SeguimientosDeSolicitud WHERE idSeguimiento = :OLD_idSeguimiento")});
    filas.SetCampoClave(QStringLiteral("idSeguimiento"));
    // codigo, descripcion and Nombre are not columns the statements write: they come from the
    // joins in CargarSeguimientos, or from SeguimientoDeSolicitudABM::Fila for a row just edited.
    filas.SetColumnas({{QStringLiteral("fecha"), QStringLiteral("Fecha"), Fecha},
                       {QStringLiteral("detalle"), QStringLiteral("Detalle")},
                       {QStringLiteral("codigo"), QStringLiteral("Inmueble")},
                       {QStringLiteral("respuesta"), QStringLiteral("Respuesta")},
                       {QStringLiteral("descripcion"), QStringLiteral("Estado")},
                       {QStringLiteral("Nombre"), QStringLiteral("Atendido Por")}});
}

void SolicitudABM::CargarSeguimientos(TFilasEnCache &filas, int idSolicitud)
{
    // The LEFT JOIN keeps follow-ups without a property, whose codigo is then null. Rows are in
    // order of date, oldest first, and the id settles those of the same day.
    filas.Cargar(TDM::Conexion(),
                 QStringLiteral("SELECT S.*, E.Descripcion AS descripcion, U.Nombre, I.codigo FROM SL_SeguimientosDeSolicitud S "
                                "JOIN SL_EstadosSeguimiento E ON E.idEstadoSeguimiento = S.idEstado "
                                "JOIN Usuarios U ON U.idUsuario = S.idUsuario "
                                "LEFT JOIN Inmuebles I ON I.idInmueble = S.idInmueble "
                                "WHERE S.idSolicitud = :id ORDER BY S.fecha, S.idSeguimiento"),
                 {{QStringLiteral("id"), idSolicitud}});
}

int SolicitudABM::Escribir(QChar modo, QVariantMap fila, TFilasEnCache &atributos, TFilasEnCache &seguimientos)
{
    // Keys are lowered before the audit values are merged, so that these replace the row's own
    // columns instead of standing beside them under another case.
    fila = Minusculas(fila);
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, modo);
    for (auto it = auditoria.cbegin(); it != auditoria.cend(); ++it) fila.insert(it.key().toLower(), it.value());
    // Keeps only the day: a value that also holds a time of day loses it before it is bound.
    fila[QStringLiteral("fecha")] = fila.value(QStringLiteral("fecha")).toDate();
    int id = fila.value(QStringLiteral("idsolicitud")).toInt();
    if (modo == u'A') {
        TConsulta q(SqlInsertar());
        Enlazar(q, fila, false);
        id = int(q.InsertarDevolviendo());
    } else {
        TConsulta q(SqlModificar());
        Enlazar(q, fila, true);
        q.Exec();
        // Stops before the children are applied, so no attribute or follow-up is written for a
        // request that is no longer there.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la solicitud con código %1.").arg(id));
    }
    // The children of a new request learn its id only now.
    atributos.Aplicar(TDM::Conexion(), {{QStringLiteral("idSolicitud"), id}});
    seguimientos.Aplicar(TDM::Conexion(), {{QStringLiteral("idSolicitud"), id}});
    return id;
}

int SolicitudABM::Guardar(QChar modo, const QVariantMap &fila, TFilasEnCache &atributos, TFilasEnCache &seguimientos)
{
    // Everything Escribir does belongs to this transaction. Both caches are tied to it before
    // Confirmar, so if the save fails they still hold their pending rows.
    TTransaccion t;
    const int id = Escribir(modo, fila, atributos, seguimientos);
    atributos.ConfirmarCon(t);
    seguimientos.ConfirmarCon(t);
    t.Confirmar();
    return id;
}

TFiltrosInmuebles SolicitudABM::GetCriteriosBusqueda(const QVariantMap &fila)
{
    // A null field becomes the same number FilaNueva gives an untouched one, so an old row with
    // nulls and a new row search alike.
    TFiltrosInmuebles c;
    c.idTipoInmueble = Entero(fila, "idTipoInmueble", -1);
    c.idTipoInmueble2 = Entero(fila, "idTipoInmueble2", -2);
    c.idTipoInmueble3 = Entero(fila, "idTipoInmueble3", -2);
    c.idPais = Entero(fila, "idPais", -1);
    c.idProvincia = Entero(fila, "idProvincia", -1);
    c.idLocalidad = Entero(fila, "idLocalidad", -1);
    c.idPropietario = -1;
    c.idOperacion = Entero(fila, "idOperacion", -1);
    // Whatever the request says, the search is limited to available properties, and the owner is
    // left at -1.
    c.idEstado = Sesion::EstadosInmueble.Disponible;
    c.Atributos.clear();
    c.rangoDePrecios = V(fila, "rangoDePrecios").toBool();
    // The limits are copied only when the range is switched on; otherwise prices left in the row
    // have no effect on the search.
    if (c.rangoDePrecios) {
        c.precioDesde = Currency::FromVariant(V(fila, "precioDesde"));
        c.precioHasta = Currency::FromVariant(V(fila, "precioHasta"));
    }
    c.idMoneda = Entero(fila, "idMoneda", -1);
    const int dormitorios = Entero(fila, "cantDormitorios", 0);
    // 0 or null bedrooms becomes -1, while 3 stays 3.
    c.cantDormitorios = dormitorios == 0 ? -1 : dormitorios;
    return c;
}

QString SolicitudABM::TextoCaracteristicas(const QVariantMap &fila)
{
    QString t;
    // Follows the order of Caracteristicas, not that of the row. With cocina and gas set the
    // result is "Cocina - Gas - ", with the last separator kept; with none set it is empty.
    for (const auto &c : Caracteristicas())
        if (V(fila, c.columna).toBool()) t += QString::fromUtf8(c.texto);
    return t;
}

QString SolicitudABM::Titulo(QChar modo)
{
    if (modo == u'A') return QStringLiteral("Nueva Solicitud");
    if (modo == u'D') return QStringLiteral("Detalle de la Solicitud");
    // Any mode other than 'A' and 'D' is titled as an edit.
    return QStringLiteral("Modificación de la Solicitud");
}

// Without a current company the subject ends after "de ".
QString SolicitudABM::AsuntoMail() { return QStringLiteral("Nuevo mensaje de ") + (EmpresaActual() ? EmpresaActual()->Nombre : QString()); }

QStringList SolicitudABM::CuerpoMail(const QString &nombreSolicitante)
{
    // Each entry is one line, so the two empty ones leave blank space below the greeting. The
    // address is read from the current company here, whereas PersonaABM::CuerpoMail receives it
    // from its caller.
    return {QStringLiteral("Estimado, ") + nombreSolicitante, QString(), QString(),
            QStringLiteral("Por favor, si desea escribirnos enviar mails a : ") + (EmpresaActual() ? EmpresaActual()->email : QString())};
}
