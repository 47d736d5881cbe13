// The tenant payment header as each of its writers leaves it: the payment
// engine (a new payment, a change, a guaranteed month the tenant settles),
// the guaranteed month the owner side writes and the batch generator. Every
// column of the stored row is compared, so a column one writer drops or
// writes differently shows here on both engines.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaCobranzas.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "collections/rules/PagoGarantizado.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace FixturaCobranzas;

namespace {
// Amounts start as text, so no binary floating-point value takes part in what the writers are
// given.
Currency D(const char *texto) { return Currency::Parse(QString::fromLatin1(texto)); }

// The route by which a header reaches the table. The data rows carry it as an int and the test
// casts it back. GarantizadoAsentado is Garantizado followed by a second save, just as
// Modificacion is Alta followed by one.
enum class TCamino { Alta, Modificacion, Garantizado, GarantizadoAsentado, Generado };

// The January 2024 payment of a contract of the base fixture.
TFDMPagoAlquiler::TDatosGrabacion Enero()
{
    // The total and the credit used are inputs here and not results: the rows show them exactly as
    // handed in, 50,350 as 503500000 and 300 as 3000000. Callers change single fields on the
    // returned copy, so a new value here moves the expected text of each writer that starts from
    // it.
    TFDMPagoAlquiler::TDatosGrabacion d;
    d.fecha = QDate(2024, 1, 15);
    d.fechaProxVto = QDate(2024, 2, 10);
    d.nroPago = 1;
    d.mes = 1;
    d.anio = 2024;
    d.total = D("50350");
    d.creditoUsado = D("300");
    d.hora = QStringLiteral("10:30");
    return d;
}

// January and February 2024 at once.
TFDMPagoAlquiler::TDatosGrabacion EneroYFebrero()
{
    TFDMPagoAlquiler::TDatosGrabacion d = Enero();
    // With the range on, the three "hasta" columns are stored as 2, 2 and 2024. Enero() leaves it
    // off, and the rows saved that way hold null in all three.
    d.esRango = true;
    d.nroPagoHasta = 2;
    d.mesHasta = 2;
    d.anioHasta = 2024;
    return d;
}

// A new payment of two months through the engine: a charge line, interest,
// a discounted rent.
int Alta(int alquiler)
{
    // The contract is loaded first, then the header is prepared, and after that come the lines and
    // the header fields. The collected rent is not set here: the row shows it as the amount on
    // account less the charge and the interest, 50,350 - 100 - 250 = 50,000, independent of the
    // discounted 48,000.
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(alquiler);
    m.PrepararEncabezado(TModoPagoAlquilerABM::Alta);
    m.AgregarLineaSimple(QStringLiteral("Gasto"), false, D("100"));
    m.SetMontoAlquilerConDesctos(D("48000"));
    m.SetObservacion(QStringLiteral("Pago de enero"));
    m.Encabezado().montoMora = D("250");
    m.Encabezado().aCuenta = D("50350");
    return m.Guardar(EneroYFebrero());
}

// A stored payment reopened in `modo` and saved again with other values,
// for January alone.
int Reabrir(int alquiler, int idPago, TModoPagoAlquilerABM modo)
{
    // Interest and discounted rent are deliberately not set again: the expected rows keep 250 and
    // 48,000 (or 47,000 for the guaranteed month) from the stored payment, which shows that
    // reopening carries them over. What is set differs from the first save, so a column that fails
    // to update is visible.
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(alquiler);
    m.AbrirPago(idPago);
    m.PrepararEncabezado(modo);
    m.SetObservacion(QStringLiteral("Corregido"));
    m.Encabezado().aCuenta = D("50500");
    // Going from two months to one must clear the end of the range: the "hasta" columns held 2, 2
    // and 2024 after the first save and are null after this one. The empty credit is stored as 0,
    // not as null.
    TFDMPagoAlquiler::TDatosGrabacion d = Enero();
    d.total = D("50500");
    d.creditoUsado = Currency();
    d.hora = QStringLiteral("11:45");
    return m.Guardar(d);
}

// The owner payment a guaranteed month is linked to.
int PagoAlPropietario(int alquiler)
{
    // Only the columns this test needs are given. The returned key is what ties the guaranteed
    // month to the owner's payment, and the owner is looked up from the same contract so that both
    // records agree.
    return Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idAlquiler, idPropietario, total, idMoneda, idEmpresa) "
                                   "VALUES (:f, :a, :p, 50000, 1, 1) RETURNING idPago"),
                    {{QStringLiteral("f"), QDate(2024, 1, 20)}, {QStringLiteral("a"), alquiler}, {QStringLiteral("p"), Propietario(alquiler)}});
}

// The guaranteed month the owner side writes, linked to the owner's payment.
int Garantizado(int alquiler)
{
    // The payment engine is used here to assemble the month, while PagoGarantizado::Guardar does
    // the writing. No note or amount on account is set, and the row has null in both columns. The
    // hour is null too, although the data handed over carries 10:30.
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(alquiler);
    m.PrepararEncabezado(TModoPagoAlquilerABM::AsentarGarantizado);
    // This line matters again when the month is settled: of the 50,500 on account, 2,000 goes to
    // the charge and 48,500 is left as collected rent.
    m.AgregarLinea(QStringLiteral("Expensas"), IdGenerico(QStringLiteral("D")), false, false, false, true, D("2000"));
    m.SetMontoAlquilerConDesctos(D("47000"));
    TFDMPagoAlquiler::TDatosGrabacion d = EneroYFebrero();
    d.total = D("52000");
    d.creditoUsado = D("150");
    TTransaccion t;
    // The owner payment is inserted while the arguments are evaluated, so its key exists before
    // the guaranteed month is written with it. Both inserts come after the transaction object is
    // created and before Confirmar.
    const int id = PagoGarantizado::Guardar(m.CargarPagoGarantizado(d, false, QString()), PagoAlPropietario(alquiler), TDM::Conexion());
    t.Confirmar();
    return id;
}

// The batch generator's first instalment of a contract begun on 16/06/2024.
int Generado()
{
    // Starting on the 16th makes the first month partial. June has 30 days and 15 of them are
    // covered, so the rent of 90,000 becomes 45,000, which is the total, the discounted rent and
    // the amount on account of the expected row.
    const int alquiler = FixturaAlquiler::Contrato({{QStringLiteral("fecha"), QDate(2024, 6, 16)},
                                                    {QStringLiteral("fechaPrimerVto"), QDate(2024, 6, 10)},
                                                    {QStringLiteral("montoAlquiler"), QStringLiteral("90000")}});
    TFDMPagoAlquiler m;
    m.GetAlquiler().Cargar(alquiler);
    m.GenerarPagos(1, 1, 2024, 6);
    TTransaccion t;
    m.GrabarPagosGenerados(TDM::Conexion());
    t.Confirmar();
    // The key is not taken from the generator but read back as the highest one in the table, which
    // holds as long as nothing else inserts a payment after the generated one.
    return Escalar(QStringLiteral("SELECT MAX(idPago) FROM PagosAlquilerEnc")).toInt();
}

// Runs one route and returns the key of the row to compare; `alquiler` is an output, filled with
// the contract that row belongs to. The two reopening routes nest the calls, so the first save is
// complete before Reabrir opens its result.
int Guardar(TCamino camino, int &alquiler)
{
    if (camino == TCamino::Generado) {
        const int id = Generado();
        alquiler = Escalar(QStringLiteral("SELECT idAlquiler FROM PagosAlquilerEnc WHERE idPago = :p"), {{QStringLiteral("p"), id}}).toInt();
        return id;
    }
    // The cap, the billable percentage and the adjustment get values other than zero so that their
    // copies in the header can be told from columns left unset: 45,000, 4 and 1.5 must appear as
    // 450000000, 40000 and 15000.
    alquiler = FixturaAlquiler::Contrato({{QStringLiteral("topeFacturable"), QStringLiteral("45000")},
                                          {QStringLiteral("porcComisionFacturable"), QStringLiteral("4")},
                                          {QStringLiteral("ajusteComision"), QStringLiteral("1.5")}});
    switch (camino) {
    case TCamino::Alta: return Alta(alquiler);
    case TCamino::Modificacion: return Reabrir(alquiler, Alta(alquiler), TModoPagoAlquilerABM::Modificacion);
    case TCamino::Garantizado: return Garantizado(alquiler);
    default: return Reabrir(alquiler, Garantizado(alquiler), TModoPagoAlquilerABM::AsentarGarantizado);
    }
}

// Names are in lower case because Fila() lowers them before the lookup. Percentages belong here
// too, since they are stored with the same four decimals: 5 % reads 50000. A money column left out
// would be printed as the driver's own text, which may differ between engines.
const QStringList Dinero{QStringLiteral("total"), QStringLiteral("saldousadoctacte"), QStringLiteral("montoalquiler"),
                         QStringLiteral("montoalquilercondesctos"), QStringLiteral("montoalquilercobrado"),
                         QStringLiteral("montomora"), QStringLiteral("acuenta"), QStringLiteral("porccomisioninmo"),
                         QStringLiteral("ajustecomision"), QStringLiteral("porccomisionfacturable"),
                         QStringLiteral("topefacturable")};
const QStringList Fechas{QStringLiteral("fecha"), QStringLiteral("fechaproxvto"), QStringLiteral("fechaalta"),
                         QStringLiteral("fechamod")};

// One stored value as text the same on both engines: money with four
// decimals, dates in ISO form, null as "-".
QString Texto(const QString &columna, const QVariant &v)
{
    // Null is tested before the type, so that a missing amount and a zero stay distinct: the
    // generated payment has "-" as its credit used, the changed one has 0.
    if (v.isNull()) return QStringLiteral("-");
    // Raw() gives the amount as a whole number of ten-thousandths, without separators: 50,350
    // reads 503500000.
    if (Dinero.contains(columna)) return QString::number(Currency::FromVariant(v).Raw());
    if (Fechas.contains(columna)) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The stored header, column (lower case) -> text.
QMap<QString, QString> Fila(int idPago)
{
    // The star is what makes the comparison cover the whole row: a column added to the table turns
    // up here and has to be added to the expected texts. A key that is not found gives an empty
    // map, which then fails the comparison.
    TConsulta q(QStringLiteral("SELECT * FROM PagosAlquilerEnc WHERE idPago = :p"));
    q.Bind(QStringLiteral("p"), idPago).Exec();
    QMap<QString, QString> fila;
    if (!q.Next()) return fila;
    const QSqlRecord r = q.Registro();
    for (int i = 0; i < r.count(); ++i) fila.insert(r.fieldName(i).toLower(), Texto(r.fieldName(i).toLower(), q.Valor(i)));
    return fila;
}
}

class TstEncabezadoPago : public QObject {
    Q_OBJECT
private slots:
    // The generated payment's note contains an amount written as 45.000,00. Fixing the default
    // locale keeps the number format from depending on the machine the test runs on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina)); }

    // Each writer's row as it stood before the header had one writer: every
    // column, "hoy" today's date, "usuario" the user, "alquiler" the
    // contract, "id" the row's own key, "propietario" the owner payment.
    void columnasDeCadaCamino_data()
    {
        // The expected text lists the columns in alphabetical order with one space between them,
        // because the real text is joined from a QMap, which iterates by key. A new column must be
        // inserted at its sorted place, and each piece of the literal must keep its trailing
        // space.
        QTest::addColumn<int>("camino");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("alta del inquilino") << int(TCamino::Alta)
            << QStringLiteral(
               "acuenta=503500000 ajustecomision=15000 aniopagado=2024 aniopagadohasta=2024 depositadoenbanco=0 "
               "estado=A fecha=2024-01-15 fechaalta=hoy fechamod=- fechaproxvto=2024-02-10 hora=10:30 "
               "idalquiler=alquiler idempresa=1 idmoneda=1 idpago=id idpagoapropietario=- idusuario=usuario "
               "montoalquiler=500000000 montoalquilercobrado=500000000 montoalquilercondesctos=480000000 "
               "montomora=2500000 nromespagado=1 nromespagadohasta=2 nropago=1 nropagohasta=2 "
               "numrecibo=0003-00001250 obs=Pago de enero pagado=1 porccomisionfacturable=40000 "
               "porccomisioninmo=50000 saldousadoctacte=3000000 topefacturable=450000000 total=503500000");
        // The receipt number stays at 1250, so a change does not take a new one. The state becomes
        // M and the modification date is filled. Collected rent follows the new amount on account:
        // 50,500 - 100 - 250 = 50,150.
        QTest::newRow("modificación") << int(TCamino::Modificacion)
            << QStringLiteral(
               "acuenta=505000000 ajustecomision=15000 aniopagado=2024 aniopagadohasta=- depositadoenbanco=0 "
               "estado=M fecha=2024-01-15 fechaalta=hoy fechamod=hoy fechaproxvto=2024-02-10 hora=11:45 "
               "idalquiler=alquiler idempresa=1 idmoneda=1 idpago=id idpagoapropietario=- idusuario=usuario "
               "montoalquiler=500000000 montoalquilercobrado=501500000 montoalquilercondesctos=480000000 "
               "montomora=2500000 nromespagado=1 nromespagadohasta=- nropago=1 nropagohasta=- "
               "numrecibo=0003-00001250 obs=Corregido pagado=1 porccomisionfacturable=40000 porccomisioninmo=50000 "
               "saldousadoctacte=0 topefacturable=450000000 total=505000000");
        // The month is not yet paid by the tenant: pagado is 0, and the amount on account, the
        // collected rent, the hour and the receipt number are null. The link to the owner's
        // payment is set.
        QTest::newRow("mes garantizado") << int(TCamino::Garantizado)
            << QStringLiteral(
               "acuenta=- ajustecomision=15000 aniopagado=2024 aniopagadohasta=2024 depositadoenbanco=0 estado=A "
               "fecha=2024-01-15 fechaalta=hoy fechamod=- fechaproxvto=2024-02-10 hora=- idalquiler=alquiler "
               "idempresa=1 idmoneda=1 idpago=id idpagoapropietario=propietario idusuario=usuario "
               "montoalquiler=500000000 montoalquilercobrado=- montoalquilercondesctos=470000000 montomora=0 "
               "nromespagado=1 nromespagadohasta=2 nropago=1 nropagohasta=2 numrecibo=- obs=- pagado=0 "
               "porccomisionfacturable=40000 porccomisioninmo=50000 saldousadoctacte=1500000 "
               "topefacturable=450000000 total=520000000");
        // Settling fills what the guaranteed month left null, and this is when a receipt number is
        // taken. The state becomes P, and the link to the owner's payment must survive the second
        // save.
        QTest::newRow("garantizado asentado") << int(TCamino::GarantizadoAsentado)
            << QStringLiteral(
               "acuenta=505000000 ajustecomision=15000 aniopagado=2024 aniopagadohasta=- depositadoenbanco=0 "
               "estado=P fecha=2024-01-15 fechaalta=hoy fechamod=hoy fechaproxvto=2024-02-10 hora=11:45 "
               "idalquiler=alquiler idempresa=1 idmoneda=1 idpago=id idpagoapropietario=propietario "
               "idusuario=usuario montoalquiler=500000000 montoalquilercobrado=485000000 "
               "montoalquilercondesctos=470000000 montomora=0 nromespagado=1 nromespagadohasta=- nropago=1 "
               "nropagohasta=- numrecibo=0003-00001250 obs=Corregido pagado=1 porccomisionfacturable=40000 "
               "porccomisioninmo=50000 saldousadoctacte=0 topefacturable=450000000 total=505000000");
        QTest::newRow("pago generado") << int(TCamino::Generado)
            << QStringLiteral(
               "acuenta=450000000 ajustecomision=0 aniopagado=2024 aniopagadohasta=- depositadoenbanco=0 estado=A "
               "fecha=2024-06-16 fechaalta=hoy fechamod=- fechaproxvto=2024-07-10 hora=- idalquiler=alquiler "
               "idempresa=1 idmoneda=1 idpago=id idpagoapropietario=- idusuario=usuario montoalquiler=900000000 "
               "montoalquilercobrado=450000000 montoalquilercondesctos=450000000 montomora=0 nromespagado=6 "
               "nromespagadohasta=- nropago=1 nropagohasta=- numrecibo=- obs=Generado automáticamente. Se descontó "
               "por proporcional de 15 días : $ 45.000,00 pagado=1 porccomisionfacturable=0 porccomisioninmo=50000 "
               "saldousadoctacte=- topefacturable=0 total=450000000");
    }
    void columnasDeCadaCamino()
    {
        QFETCH(int, camino);
        QFETCH(QString, esperado);
        TBaseDePrueba base;
        // Sets the receipt counter to a known value, so the next number is 1250 of branch 3,
        // printed as 0003-00001250. Without it the number would depend on the data the base starts
        // with.
        EjecutarSQL(QStringLiteral("UPDATE SeriesRecibos SET sucursal = 3, recibo = 1249 WHERE idEmpresa = 1 AND tipo = 'I'"));
        int alquiler = 0;
        const int id = Guardar(TCamino(camino), alquiler);
        QStringList real;
        const QMap<QString, QString> fila = Fila(id);
        for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
            QString v = it.value();
            // Keys and dates that change from run to run are replaced by words, but only when they
            // equal the value expected; a wrong contract or user stays as a number and fails. The
            // link to the owner is the exception: whatever is not null becomes "propietario".
            if (it.key() == QLatin1String("idpago") && v == QString::number(id)) v = QStringLiteral("id");
            else if (it.key() == QLatin1String("idalquiler") && v == QString::number(alquiler)) v = QStringLiteral("alquiler");
            else if (it.key() == QLatin1String("idusuario") && v == QString::number(UsuarioActual.idUsuario)) v = QStringLiteral("usuario");
            else if (it.key() == QLatin1String("idpagoapropietario") && v != QLatin1String("-")) v = QStringLiteral("propietario");
            else if (Fechas.contains(it.key()) && v == QDate::currentDate().toString(Qt::ISODate)) v = QStringLiteral("hoy");
            real << it.key() + u'=' + v;
        }
        // One comparison of the whole text, so a failure prints the complete row next to the
        // expected one.
        QCOMPARE(real.join(u' '), esperado);
    }
};

HALVORIN_PRUEBA_SIN_VENTANAS(TstEncabezadoPago)
#include "tst_encabezado_pago.moc"
