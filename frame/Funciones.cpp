/*
 * Holds the conversions, text formats, checks and small queries that windows and reports share.
 * Values read from the database pass through the Como... functions, which even out the types the
 * two engines return, and the name lookups build on them. The company and user stamped on rows or
 * bound to queries come from UsuarioActual, so it must be filled in before those helpers are
 * called. Column and table names go into SQL text only through IdentificadorSQL; values are bound.
 */
#include "Funciones.h"
#include "Consulta.h"
#include "DM.h"
#include "Dialecto.h"
#include "Error.h"
#include "Globales.h"
#include "Red.h"
#include <QAbstractItemModel>
#include <QLocale>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSqlQuery>

QVariant NVL(const QVariant &valor, const QVariant &porDefecto)
{
    // Only a valid QVariant that holds Null is replaced; an invalid one, with no type at all, is
    // returned as it came.
    return (valor.isValid() && valor.isNull()) ? porDefecto : valor;
}

QString BoolASiNo(const QVariant &valor) { return ComoBool(NVL(valor, false)) ? QStringLiteral("Sí") : QStringLiteral("No"); }

bool EsNuloOVacio(const QVariant &valor) { return valor.isNull() || valor.toString().trimmed().isEmpty(); }

bool TieneTexto(const QString &texto) { return !texto.trimmed().isEmpty(); }

int GetAnio(const QDate &fecha) { return fecha.year(); }

QString FormatearImporte(Currency importe, int decimales)
{
    const QLocale loc;
    // Currency keeps four decimals, so a larger request is cut to 4 and a negative one raised to
    // 0.
    decimales = std::clamp(decimales, 0, 4);
    // Round half away from zero to the asked decimals, on the exact value.
    int64_t paso = 1;
    // Example with 2 decimals: 1234.565 has raw value 12345650 and paso is 100, so redondeado is
    // (12345650 + 50) / 100 = 123457; escala 100 then splits it into 1234 and 57.
    for (int i = decimales; i < 4; ++i) paso *= 10;
    int64_t raw = importe.Raw();
    // Rounding works on the magnitude and the sign is put back at the end, which makes halves move
    // away from zero on both sides.
    const int64_t abs = raw < 0 ? -raw : raw;
    const int64_t redondeado = (abs + paso / 2) / paso; // in units of 10^-decimales
    int64_t escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    QString entero = QString::number(redondeado / escala);
    const QString grupo = loc.groupSeparator();
    // Separators go in from the right, so the positions still to come don't shift: 1234567 is cut
    // at 4 and then at 1. Stopping at 0 avoids a leading separator.
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, grupo);
    // An amount that rounds to zero loses its sign: -0.004 with 2 decimals shows as zero, not as
    // minus zero.
    QString texto = (raw < 0 && redondeado != 0 ? QStringLiteral("-") : QString()) + entero;
    if (decimales > 0)
        texto += loc.decimalPoint() + QStringLiteral("%1").arg(redondeado % escala, decimales, 10, QLatin1Char('0'));
    return texto;
}

QString FormatearEntero(qint64 numero) { return FormatearImporte(Currency::FromInt(numero), 0); }

QString CompletarIzquierda(const QString &texto, int longitud, QChar caracter)
{
    // Text already at or over the length is returned whole, never cut.
    return texto.size() >= longitud ? texto : QString(longitud - texto.size(), caracter) + texto;
}

QString CompletarConCeros(const QString &texto, int longitud) { return CompletarIzquierda(texto, longitud, u'0'); }

QString NombreDeDia(const QDate &fecha)
{
    static const char16_t *dias[] = {u"Lunes", u"Martes", u"Miercoles", u"Jueves", u"Viernes", u"Sábado", u"Domingo"};
    // Qt numbers the days from Monday = 1 to Sunday = 7 and gives 0 for an invalid date, so
    // validity is checked before indexing.
    return fecha.isValid() ? QString::fromUtf16(dias[fecha.dayOfWeek() - 1]) : QString();
}

QString MesEnLetras(int mes)
{
    static const char *meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                  "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return (mes >= 1 && mes <= 12) ? QString::fromLatin1(meses[mes - 1]) : QString();
}

QString FechaLarga(const QDate &f)
{
    // For 5 March 2024 this gives "Martes, 5 de Marzo de 2024"; the day is not padded, the year
    // takes four digits.
    return QStringLiteral("%1, %2 de %3 de %4").arg(NombreDeDia(f)).arg(f.day()).arg(MesEnLetras(f.month())).arg(f.year(), 4, 10, QLatin1Char('0'));
}

QString HoraActual() { return QTime::currentTime().toString(QStringLiteral("HH:mm")); }

namespace {
// Tells whether a character may stand in an unquoted part of the name before the @. Control
// characters and the listed punctuation are refused; everything from 128 up is accepted.
bool EsAtomo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32 || u == 127) return false;
    if (u >= 128) return true;
    return !QStringLiteral(" \"(),./:;<>@[\\]").contains(c);
}
bool EsLetra(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }
}

// Walks the text once as a state machine: dot-separated words, plain or quoted, then @ and the
// domain labels. The text passes only if it ends inside a label and at least two labels were
// begun, so "ana@mail" fails with one label and "ana@mail." fails by ending at the dot. Empty text
// never leaves the first state and fails too.
bool EmailValido(const QString &s)
{
    enum { InicioPalabra, EnAtomo, EnComillas, EscapeComillas, TrasComillas, InicioEtiqueta, EnEtiqueta, TrasGuion } estado = InicioPalabra;
    int etiquetas = 0;
    for (QChar c : s) {
        switch (estado) {
        case InicioPalabra:
            if (c == u'"') estado = EnComillas;
            else if (EsAtomo(c)) estado = EnAtomo;
            else return false;
            break;
        case EnAtomo:
            if (c == u'.') estado = InicioPalabra;
            else if (c == u'@') estado = InicioEtiqueta;
            else if (!EsAtomo(c)) return false;
            break;
        case EnComillas:
            if (c == u'\\') estado = EscapeComillas;
            else if (c == u'"') estado = TrasComillas;
            else if (c == u'\r') return false;
            break;
        // Whatever follows a backslash is taken as it is, so an escaped quote doesn't close the
        // quoted word.
        case EscapeComillas: estado = EnComillas; break;
        case TrasComillas:
            // A closed quoted word must be followed by a dot or the @; more letters straight after
            // it are refused.
            if (c == u'.') estado = InicioPalabra;
            else if (c == u'@') estado = InicioEtiqueta;
            else return false;
            break;
        case InicioEtiqueta:
            // Each label must begin with a letter, and it is counted here, once per label.
            if (!EsLetra(c)) return false;
            estado = EnEtiqueta;
            ++etiquetas;
            break;
        case EnEtiqueta:
            if (c == u'.') estado = InicioEtiqueta;
            else if (c == u'-') estado = TrasGuion;
            else if (!EsLetra(c) && !EsDigito(c)) return false;
            break;
        case TrasGuion:
            // Hyphens may repeat inside a label but must lead to a letter or digit, so a label
            // can't end in one.
            if (EsLetra(c) || EsDigito(c)) estado = EnEtiqueta;
            else if (c != u'-') return false;
            break;
        }
    }
    return estado == EnEtiqueta && etiquetas >= 2;
}

QString ComoTexto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Null is false. Text may be the word true or false in any case, or a number, where nonzero is
// true; other text converts to 0 and so gives false.
bool ComoBool(const QVariant &v)
{
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        return t.toDouble() != 0;
    }
    return v.toDouble() != 0;
}

QDate ComoFecha(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // The first ten characters are the date part, so "2024-03-05 14:30:00" gives 5 March 2024;
    // text that doesn't parse gives an invalid date.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QDateTime ComoFechaHora(const QVariant &v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    QString t = v.toString().trimmed();
    // The ISO formats want a T between date and time, while stored text may have a space.
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    // As a last resort the date part alone is used, at the start of that day.
    if (!dt.isValid()) { const QDate d = ComoFecha(v); if (d.isValid()) dt = d.startOfDay(); }
    return dt;
}

void SumarCampo(const QAbstractItemModel *m, int columna, Currency &total)
{
    // The total is started afresh, not added to, so the caller's earlier value is lost, even with
    // a null model.
    total = Currency();
    if (!m) return;
    for (int f = 0; f < m->rowCount(); ++f) {
        // EditRole asks for the underlying value instead of text formatted for display.
        const QVariant v = m->data(m->index(f, columna), Qt::EditRole);
        if (!v.isNull() && v.isValid()) total += Currency::FromVariant(v);
    }
}

Currency GetTotalCampo(const QAbstractItemModel *m, int columna)
{
    Currency t;
    SumarCampo(m, columna, t);
    return t;
}

void SetParamEmpresa(TConsulta &c) { c.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa); }
// QSqlQuery wants the colon as part of the placeholder name; the TConsulta overload passes the
// name without it.
void SetParamEmpresa(QSqlQuery &q) { q.bindValue(QStringLiteral(":idEmpresa"), UsuarioActual.idEmpresa); }

void SetCamposAuditoria(QVariantMap &fila, QChar modo)
{
    // Only the date for this mode is written; the other one, if already in the map, stays as it
    // was.
    if (modo == u'A') fila[QStringLiteral("fechaAlta")] = QDate::currentDate();
    else fila[QStringLiteral("fechaMod")] = QDate::currentDate();
    fila[QStringLiteral("idUsuario")] = UsuarioActual.idUsuario;
    fila[QStringLiteral("idEmpresa")] = UsuarioActual.idEmpresa;
    fila[QStringLiteral("estado")] = QString(modo);
}

QString IdentificadorSQL(const QString &nombre)
{
    return Dialecto::Identificador(TDM::Conexion(), nombre);
}

namespace {
int MaxId(const QString &campo, const QString &tabla, bool delUsuario)
{
    // Names can't be bound as parameters, so they are checked and quoted into the text. MAX over
    // no rows is Null, which COALESCE turns into 0.
    QString sql = QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS MaxId FROM %2").arg(IdentificadorSQL(campo), IdentificadorSQL(tabla));
    if (delUsuario) sql += QStringLiteral(" WHERE idUsuario = :idUsuario");
    TConsulta q(sql);
    if (delUsuario) q.Bind(QStringLiteral("idUsuario"), UsuarioActual.idUsuario);
    return q.Escalar().toInt();
}
}

int GetMaxId(const QString &campo, const QString &tabla) { return MaxId(campo, tabla, false); }
int GetMaxIdUsuario(const QString &campo, const QString &tabla) { return MaxId(campo, tabla, true); }

// Looks only at this machine's network interfaces and contacts no server: true means that one is
// up and running with an address beyond loopback and link-local.
bool HayConexionInternet()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry &e : i.addressEntries())
            if (!e.ip().isLoopback() && !e.ip().isLinkLocal()) return true;
    }
    return false;
}

int DescargarURL(const QString &urlIn, QByteArray &datos)
{
    datos.clear();
    QString url = urlIn.trimmed();
    if (url.isEmpty()) throw EZupel(QStringLiteral("No URL specified"));
    if (!url.contains(QLatin1String("://"))) url.prepend(QStringLiteral("http://"));
    const QString esquema = url.left(url.indexOf(QLatin1String("://"))).toLower();
    // A refused scheme returns 0 without sending a request, the same result as when no answer
    // comes.
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) return 0;
    Red::TOpciones op;
    const Red::TRespuesta r = Red::HttpGetEsperando(url, op);
    // datos was cleared at the start, so any other status leaves it empty.
    if (r.estado == 200) datos = r.cuerpo;
    return r.estado;
}

QString GetNombreMoneda(int idMoneda)
{
    // Ids 1 and 2 are answered without a query; other ids are read from Monedas.
    if (idMoneda == 1) return QStringLiteral("Pesos");
    if (idMoneda == 2) return QStringLiteral("Dólares");
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Monedas WHERE idMoneda = :id")).Bind(QStringLiteral("id"), idMoneda).Escalar());
}

QString GetNombreLocalidad(int idLocalidad)
{
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Localidades WHERE idLocalidad = :id")).Bind(QStringLiteral("id"), idLocalidad).Escalar());
}

QString GetNombreProvincia(int id)
{
    static const char16_t *nombres[] = {
        u"Buenos Aires", u"Buenos Aires-GBA", u"Capital Federal", u"Catamarca", u"Chaco", u"Chubut", u"Córdoba",
        u"Corrientes", u"Entre Ríos", u"Formosa", u"Jujuy", u"La Pampa", u"La Rioja", u"Mendoza", u"Misiones",
        u"Neuquén", u"Río Negro", u"Salta", u"San Juan", u"San Luis", u"Santa Cruz", u"Santa Fe",
        u"Santiago del Estero", u"Tierra del Fuego", u"Tucumán"};
    // The array position is the id minus 1, so id 7 is Córdoba; reordering the list would rename
    // provinces. Ids outside 1 to 25 are read from Provincias.
    if (id >= 1 && id <= 25) return QString::fromUtf16(nombres[id - 1]);
    return ComoTexto(TConsulta(QStringLiteral("SELECT Nombre FROM Provincias WHERE idProvincia = :id")).Bind(QStringLiteral("id"), id).Escalar());
}

QString GetDescripcionCondicionIva(const QString &codigo)
{
    static const QList<QPair<QString, QString>> fijas = {
        {QStringLiteral("CF"), QStringLiteral("Consumidor Final")}, {QStringLiteral("EX"), QStringLiteral("Excento")},
        {QStringLiteral("NC"), QStringLiteral("No Categorizado")}, {QStringLiteral("RI"), QStringLiteral("IVA Responsable Inscripto")},
        {QStringLiteral("RM"), QStringLiteral("Responsable Monotributo")}};
    // These codes win over the table and must match exactly, including case.
    for (const auto &f : fijas)
        if (f.first == codigo) return f.second;
    return ComoTexto(TConsulta(QStringLiteral("SELECT Descripcion FROM CondicionesIva WHERE idCondIva = :c")).Bind(QStringLiteral("c"), codigo).Escalar());
}

bool UsaFacturacionElectronica(const QString &codigo)
{
    const QVariant v = TConsulta(QStringLiteral("SELECT FacturacionElectronica FROM CondicionesIva WHERE idCondIva = :c"))
                           .Bind(QStringLiteral("c"), codigo).Escalar();
    // A missing row or a Null flag raises an error, because ComoBool would otherwise turn it into
    // a plain "no".
    if (!v.isValid() || v.isNull())
        throw EZupel(QStringLiteral("La condición de IVA «%1» no indica si usa facturación electrónica.").arg(codigo));
    return ComoBool(v);
}

bool ExisteEnteFiscal(int idEmpresa)
{
    return TConsulta(QStringLiteral("SELECT COUNT(*) FROM EntidadesRecaudadoras WHERE idEmpresa = :e AND enteFiscal = 1"))
               .Bind(QStringLiteral("e"), idEmpresa).Escalar().toInt() > 0;
}
