#include "clients/rules/InmueblesToXml.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include <QSqlError>
#include "session/Globales.h"
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

TFiltroListadoInmuebles TFiltroListadoInmuebles::DesdeCriterios(const TFiltrosInmuebles &c)
{
    TFiltroListadoInmuebles f;
    f.idTipo = c.idTipoInmueble;
    f.idPais = c.idPais;
    f.idProvincia = c.idProvincia;
    f.idLocalidad = c.idLocalidad;
    f.idPropietario = c.idPropietario;
    f.idEstado = c.idEstado;
    f.idOperacion = c.idOperacion;
    f.idMoneda = c.idMoneda;
    f.cantDormitorios = c.cantDormitorios;
    f.soloWeb = c.soloWeb;
    f.rangoPrecios = c.rangoDePrecios;
    f.precioDesde = c.precioDesde;
    f.precioHasta = c.precioHasta;
    f.archivados = c.archivados;
    return f;
}

TFiltroListadoInmuebles TFiltroListadoInmuebles::DesdeMapa(const QVariantMap &v)
{
    if (v.contains(QStringLiteral("criterios"))) return DesdeCriterios(v.value(QStringLiteral("criterios")).value<TFiltrosInmuebles>());
    TFiltroListadoInmuebles f;
    const auto entero = [&v](const char *n, int &campo) { campo = v.value(QLatin1String(n), campo).toInt(); };
    entero("idTipo", f.idTipo);
    entero("idPais", f.idPais);
    entero("idProvincia", f.idProvincia);
    entero("idLocalidad", f.idLocalidad);
    entero("idPropietario", f.idPropietario);
    entero("idEstado", f.idEstado);
    entero("idOperacion", f.idOperacion);
    entero("idMoneda", f.idMoneda);
    entero("cantDormitorios", f.cantDormitorios);
    f.soloWeb = v.value(QStringLiteral("soloWeb"), false).toBool();
    f.rangoPrecios = v.value(QStringLiteral("rangoPrecios"), false).toBool();
    f.precioDesde = Currency::FromVariant(v.value(QStringLiteral("precioDesde")));
    f.precioHasta = Currency::FromVariant(v.value(QStringLiteral("precioHasta")));
    f.archivados = v.value(QStringLiteral("archivados"), false).toBool();
    return f;
}

namespace {
// The conditions of both outputs, from the program's own fragments; every
// value is bound.
QString Condiciones(const TFiltroListadoInmuebles &f, bool conArchivados, QVariantMap &p)
{
    QStringList c{QStringLiteral("I.idEmpresa = :idEmpresa")};
    p.insert(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    const auto igual = [&](int valor, const QString &columna, const QString &nombre) {
        if (valor == -1) return;
        c << columna + QStringLiteral(" = :") + nombre;
        p.insert(nombre, valor);
    };
    igual(f.idTipo, QStringLiteral("I.idTipoInmueble"), QStringLiteral("idTipo"));
    igual(f.idPais, QStringLiteral("I.idPais"), QStringLiteral("idPais"));
    igual(f.idProvincia, QStringLiteral("I.idProvincia"), QStringLiteral("idProvincia"));
    igual(f.idLocalidad, QStringLiteral("I.idLocalidad"), QStringLiteral("idLocalidad"));
    igual(f.idPropietario, QStringLiteral("I.idPropietario"), QStringLiteral("idPropietario"));
    igual(f.idEstado, QStringLiteral("I.idEstado"), QStringLiteral("idEstado"));
    igual(f.idMoneda, QStringLiteral("O.idMoneda"), QStringLiteral("idMoneda"));
    igual(f.cantDormitorios, QStringLiteral("I.cantDormitorios"), QStringLiteral("cantDormitorios"));
    if (f.soloWeb) c << QStringLiteral("I.publicarEnWeb = 1");
    if (f.rangoPrecios) {
        c << QStringLiteral("O.precio BETWEEN :precioDesde AND :precioHasta");
        p.insert(QStringLiteral("precioDesde"), f.precioDesde.ToVariant());
        p.insert(QStringLiteral("precioHasta"), f.precioHasta.ToVariant());
    }
    if (f.idOperacion == -2)
        c << QStringLiteral("EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble AND X.idOperacion IN (2, 3))");
    else if (f.idOperacion != -1) {
        c << QStringLiteral("EXISTS (SELECT 1 FROM OperacionesDeInmueble X WHERE X.idInmueble = I.idInmueble AND X.idOperacion = :idOperacion)");
        p.insert(QStringLiteral("idOperacion"), f.idOperacion);
    }
    if (!conArchivados && !f.archivados) c << QStringLiteral("COALESCE(I.archivado, 0) = 0");
    return c.join(QStringLiteral(" AND "));
}

// A property missing a location, owner or state is still listed: outer joins.
const QString Tablas = QStringLiteral(
    "FROM Inmuebles I LEFT JOIN OperacionesDeInmueble O ON O.idInmueble = I.idInmueble "
    "LEFT JOIN Operaciones OP ON OP.idOperacion = O.idOperacion LEFT JOIN Monedas M ON M.idMoneda = O.idMoneda "
    "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble LEFT JOIN Provincias P ON P.idProvincia = I.idProvincia "
    "LEFT JOIN Localidades L ON L.idLocalidad = I.idLocalidad LEFT JOIN Personas PR ON PR.idPersona = I.idPropietario "
    "LEFT JOIN Estados E ON E.idEstado = I.idEstado JOIN Empresa EM ON EM.idEmpresa = I.idEmpresa ");

struct Consulta : TConsulta {
    Consulta(const QString &sql, const QVariantMap &p, const QSqlDatabase &db = QSqlDatabase::database(TDM::NombreConexion))
        : TConsulta(db, sql)
    {
        for (auto it = p.cbegin(); it != p.cend(); ++it) Bind(it.key(), it.value());
        Exec();
    }
};

// A second connection with the program's own settings and login, closed on leaving.
struct TConexionAparte {
    QString nombre = QStringLiteral("InmueblesToXml_fotos");
    QSqlDatabase db;
    TConexionAparte()
    {
        db = QSqlDatabase::cloneDatabase(QSqlDatabase::database(TDM::NombreConexion), nombre);
        if (!db.open()) throw EZupel(MensajeErrorBD(db.lastError()));
    }
    ~TConexionAparte()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombre);
    }
};

void Elemento(QXmlStreamWriter &w, const QString &nombre, const QString &valor)
{
    w.writeStartElement(nombre);
    w.writeCDATA(InmueblesToXml::TextoXml(valor));
    w.writeEndElement();
}

QString TextoONull(const QVariant &v)
{
    const QString t = ComoTexto(v);
    return t.isEmpty() ? QStringLiteral("null") : t;
}

QString Entero(const QVariant &v)
{
    const qint64 n = v.toLongLong();
    return n < 1 ? QStringLiteral("0") : QString::number(n);
}

}

int InmueblesToXml::Categoria(const QString &tipo, const QString &operacion)
{
    const auto es = [](const QString &a, const char *b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
    if (es(tipo, "Lote")) return 410;
    if (es(tipo, "Local") || es(tipo, "Oficina")) return 368;
    const bool vivienda = es(tipo, "Departamento") || es(tipo, "Casa");
    if (vivienda && es(operacion, "Venta")) return 367;
    if (vivienda && es(operacion, "Alquiler")) return 363;
    return 367;
}

QString InmueblesToXml::TextoXml(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            r += c;
            r += texto.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool permitido = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (permitido) r += c;
    }
    return r;
}

QString InmueblesToXml::Precio(const QVariant &precio)
{
    const Currency c = Currency::FromVariant(precio);
    if (!(Currency() < c)) return QStringLiteral("0");
    QString t = c.ToString();
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t.replace(u'.', QLocale().decimalPoint());
}

int InmueblesToXml::Exportar(const TFiltroListadoInmuebles &filtro, QIODevice &salida)
{
    QVariantMap p;
    const QString donde = Condiciones(filtro, false, p);
    Consulta avisos(
        QStringLiteral("SELECT I.idInmueble, I.codigo, I.descripcion, I.direccion, O.precio, OP.operacion, T.Nombre AS tipo, "
                       "L.Nombre AS localidad, EM.Nombre AS empresa, EM.email, EM.telefonos ")
            + Tablas + QStringLiteral("WHERE ") + donde + QStringLiteral(" ORDER BY I.idInmueble, O.idOperacion"),
        p);
    // Every published photo of the company in one pass, merged with the ads
    // by property id. Both are read row by row; PostgreSQL streams only one
    // result per connection, so the photos come through a second one.
    const TConexionAparte aparte;
    Consulta fotos(QStringLiteral("SELECT G.idInmueble, G.ruta FROM Imagenes G JOIN Inmuebles I ON I.idInmueble = G.idInmueble "
                                              "WHERE I.idEmpresa = :idEmpresa AND G.publicarEnWeb = 1 ORDER BY G.idInmueble, G.idImagen"),
                               {{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}}, aparte.db);
    bool hayFoto = fotos.Next();
    int fotoDe = hayFoto ? fotos.Valor(0).toInt() : 0;
    int fotosDe = -1;
    QStringList fotosActuales;

    const QString base = ParametrosEmpresa.UrlImagenesEmpresas + QString::number(UsuarioActual.idEmpresa);
    QXmlStreamWriter w(&salida);
    w.writeStartElement(QStringLiteral("ADS"));
    int cantidad = 0;
    while (avisos.Next()) {
        const int id = avisos.Valor(0).toInt();
        if (id != fotosDe) {
            fotosActuales.clear();
            while (hayFoto && fotoDe < id) {
                hayFoto = fotos.Next();
                fotoDe = hayFoto ? fotos.Valor(0).toInt() : 0;
            }
            while (hayFoto && fotoDe == id) {
                fotosActuales << QFileInfo(ComoTexto(fotos.Valor(1)).replace(u'\\', u'/')).fileName();
                hayFoto = fotos.Next();
                fotoDe = hayFoto ? fotos.Valor(0).toInt() : 0;
            }
            fotosDe = id;
        }
        const QString codigo = ComoTexto(avisos.Valor(1));
        const QString operacion = ComoTexto(avisos.Valor(5)), tipo = ComoTexto(avisos.Valor(6));
        const QString titulo = QString(codigo + QStringLiteral("| ") + ComoTexto(avisos.Valor(8)) + u' ' + operacion + u' ' + tipo
                                + QStringLiteral(" en ") + ComoTexto(avisos.Valor(3)))
                                   .left(184);
        w.writeStartElement(QStringLiteral("AD"));
        Elemento(w, QStringLiteral("ID"), Entero(id));
        Elemento(w, QStringLiteral("TITLE"), TextoONull(titulo));
        Elemento(w, QStringLiteral("DESCRIPTION"), TextoONull(avisos.Valor(2)));
        Elemento(w, QStringLiteral("DATE"), QStringLiteral("2015-07-20"));
        Elemento(w, QStringLiteral("EMAIL"), TextoONull(avisos.Valor(9)));
        Elemento(w, QStringLiteral("LOCATION_COUNTRY"), QStringLiteral("2"));
        Elemento(w, QStringLiteral("LOCATION_STATE"), QStringLiteral("CRB"));
        Elemento(w, QStringLiteral("LOCATION_CITY"), TextoONull(avisos.Valor(7)));
        Elemento(w, QStringLiteral("ADDRESS"), TextoONull(avisos.Valor(3)));
        Elemento(w, QStringLiteral("PRICE"), Precio(avisos.Valor(4)));
        Elemento(w, QStringLiteral("CATEGORY"), QString::number(Categoria(tipo, operacion)));
        Elemento(w, QStringLiteral("PHONE"), TextoONull(avisos.Valor(10)));
        Elemento(w, QStringLiteral("STATUS"), QStringLiteral("N"));
        Elemento(w, QStringLiteral("IMAGE_URL"), base + QStringLiteral("/logo.jpg"));
        for (const QString &f : fotosActuales) Elemento(w, QStringLiteral("IMAGE_URL"), base + u'/' + codigo.trimmed() + u'/' + f);
        w.writeEndElement();
        ++cantidad;
    }
    w.writeEndElement();
    // A cursor that stopped on an error must not pass for the end of the rows.
    for (TConsulta *q : {&avisos, &fotos})
        if (q->Query().lastError().isValid()) throw EZupel(MensajeErrorBD(q->Query().lastError()));
    if (w.hasError()) throw EZupel(QStringLiteral("No se pudo escribir el archivo XML."));
    return cantidad;
}

int InmueblesToXml::ExportarArchivo(const TFiltroListadoInmuebles &filtro, const QString &ruta)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        throw EZupel(QStringLiteral("No se pudo crear el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
    const int cantidad = Exportar(filtro, archivo);
    if (!archivo.commit()) throw EZupel(QStringLiteral("No se pudo guardar el archivo \"%1\": %2").arg(ruta, archivo.errorString()));
    return cantidad;
}

QString InmueblesToXml::MensajeExportados(int cantidad)
{
    return QStringLiteral("Se exportaron :") + QString::number(cantidad) + QStringLiteral(" Inmuebles");
}

QList<QVariantMap> ListaInmueblesPDF::Filas(const TFiltroListadoInmuebles &filtro)
{
    QVariantMap p;
    const QString donde = Condiciones(filtro, true, p);
    Consulta q(
        QStringLiteral("SELECT I.idInmueble, I.codigo, T.Nombre AS TipoInmueble, P.Nombre AS Provincia, L.Nombre AS Localidad, "
                       "I.direccion AS dir, PR.Nombre AS Propietario, E.descripcion AS Estado, O.precio, M.Nombre AS Moneda, "
                       "OP.operacion, I.idEstado, I.descripcion ")
            + Tablas + QStringLiteral("WHERE ") + donde
            + QStringLiteral(" ORDER BY COALESCE(PR.Nombre, ''), I.idInmueble, O.idOperacion"),
        p);
    QList<QVariantMap> filas;
    while (q.Next()) {
        const QSqlRecord r = q.Registro();
        QVariantMap m;
        for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i).toLower(), r.value(i));
        filas.append(m);
    }
    return filas;
}
