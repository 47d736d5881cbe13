// What the contract list window decides itself: the rows and notice of each
// start filter, the colours and texts it paints, which actions read-only
// mode and the selected row's state allow, the cancel through the registered
// dialog, the printed listing's bands, and the tenant search.
#include "Prueba.h"
#include "BaseDePrueba.h"
#include "FixturaAlquileres.h"
#include "MensajesGuionados.h"
#include "db/Consulta.h"
#include "db/ConsultaLista.h"
#include "db/EstadoConexion.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include "contracts/rules/Dialogos.h"
#include "windows/RegistroVentanas.h"
#include "contracts/rules/Alquileres.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "contracts/windows/Alquileres.h"
#include "contracts/windows/AlquileresImp.h"
#include "contracts/windows/BuscarAlquilerDeInquilino.h"
#include "base/Funciones.h"
#include "../frame/ImpresoLeido.h"
#include <QLabel>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace {
// Read once at program start, so the stored dates and the expected texts that derive from it stay
// in step for the whole run.
const QDate Hoy = QDate::currentDate();

QVariant Escalar(const QString &sql, int id)
{
    // The statement must name its one parameter :a, because that is the name bound here. The
    // caller converts the returned QVariant to the type it expects.
    TConsulta q(sql);
    q.Bind(QStringLiteral("a"), id);
    return q.Escalar();
}

// Removes a test's own contract (and the owner's payment it was given) so
// the next cases see the shared set only.
void Quitar(int id, int pagoPropietario = 0)
{
    // The order follows the references. Tenant payments point at the contract and, through
    // idPagoApropietario, at the owner's payment, so they go first. The owner's payment carries
    // idAlquiler itself, so it goes before the contract. A pagoPropietario of 0 means there is
    // none to delete.
    TConsulta q(QStringLiteral("DELETE FROM PagosAlquilerEnc WHERE idAlquiler = :a"));
    q.Bind(QStringLiteral("a"), id).Exec();
    if (pagoPropietario) EjecutarSQL(QStringLiteral("DELETE FROM PagosAlquilerPropEnc WHERE idPago = :p"), {{QStringLiteral("p"), pagoPropietario}});
    Alquileres::EliminarAlquiler(id);
}

// Creates a contract with the given column overrides and renames its tenant, since the cases find
// rows by tenant name. A valid proxVto also adds one payment whose next due date is that day.
// Without it the contract gets no payment here, as with "terminado" and "archivado".
int Contrato(const QString &inquilino, const QVariantMap &cambios, const QDate &proxVto = {})
{
    const int id = FixturaAlquiler::Contrato(cambios);
    // The person to rename is reached through the new contract's idInquilino, so names stay
    // distinct only while each contract has a tenant of its own. FilaDe and the expected name
    // lists depend on that.
    TConsulta q(QStringLiteral("UPDATE Personas SET Nombre = :n WHERE idPersona = (SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a)"));
    q.Bind(QStringLiteral("n"), inquilino).Bind(QStringLiteral("a"), id).Exec();
    if (proxVto.isValid()) FixturaAlquiler::Pago(id, QStringLiteral("1:1:1/2025:") + proxVto.toString(Qt::ISODate));
    return id;
}

// Returns the names sorted, so the comparison does not depend on the order of the list. Expected
// lists must therefore be written in sorted order too, as in "alDia deuda terminado vence".
QStringList Inquilinos(TFAlquileres &v)
{
    // The list loads by pages, so it is asked for up to 1,048,576 rows, far beyond what the cases
    // create, before rowCount is used as the limit of the loop.
    v.qInforme->LeerHasta(1 << 20);
    QStringList l;
    for (int i = 0; i < v.qInforme->rowCount(); ++i) l << v.qInforme->Valor(i, QStringLiteral("Inquilino")).toString();
    l.sort();
    return l;
}

// Searches only the rows the model holds, so callers read the list to its end before they look for
// a row to move to. It gives the first match, or -1 when no tenant has that name.
int FilaDe(TFAlquileres &v, const QString &inquilino)
{
    for (int i = 0; i < v.qInforme->rowCount(); ++i)
        if (v.qInforme->Valor(i, QStringLiteral("Inquilino")).toString() == inquilino) return i;
    return -1;
}

// How the grid paints one cell of a row.
QStyleOptionViewItem Celda(TFAlquileres &v, int fila, const QString &campo)
{
    // ColorearCelda writes its decisions into the style option, so a test can read text, palette
    // and icon from it without showing the window or comparing pixels.
    QStyleOptionViewItem o;
    o.rect = QRect(0, 0, 80, 20);
    v.DBSGInforme->ColorearCelda(v.qInforme->index(fila, v.qInforme->ColumnaDeCampo(campo)), o);
    return o;
}

// The dialogs the list opens by name, and what each was opened with.
const char *const DialogosDeLaLista[] = {"TFAlquilerABM", "TFPagosAlquiler", "TFCancelarContrato", "TFHistorialRenegociaciones",
                                         "TFModificarDiaVtoContrato", "TFAlarmasDeAlquiler"};
QList<QPair<QString, QVariantMap>> Abiertos;

// A stand-in that notes the dialog's name and the start values the test reads.
template <class TInicio, class TRespuesta>
void Anotar(const TIdDialogo<TInicio, TRespuesta> &id, std::function<QVariantMap(const TInicio &)> valores)
{
    RegistroVentanas::RegistrarDialogo(id, [nombre = id.Clase(), valores](QWidget *, const TInicio &inicio) -> std::optional<TRespuesta> {
        Abiertos << qMakePair(nombre, valores(inicio));
        return std::nullopt;
    });
}

QVariantMap DelContrato(int idAlquiler) { return {{QStringLiteral("idAlquiler"), idAlquiler}}; }

// Call it before building the window, because the actions stay disabled for dialogs that are not
// registered. Every dialog registered here must also be in DialogosDeLaLista: cleanup removes them
// by that list, and one left behind would reach later cases such as sinDialogos.
void RegistrarDialogosDePrueba()
{
    Abiertos.clear();
    // The template arguments are written out because a lambda cannot be deduced as a
    // std::function. With both types given, the lambda simply converts to the parameter.
    Anotar<TInicioAlquilerABM, TRespuestaAlquilerABM>(DialogosContratos::AlquilerABM, [](const TInicioAlquilerABM &i) {
        return QVariantMap{{QStringLiteral("idAlquiler"), i.idAlquiler}, {QStringLiteral("modo"), int(i.modo)}};
    });
    Anotar<TInicioPagosAlquiler, TRespuestaPagosAlquiler>(DialogosPosteriores::PagosAlquiler,
                                                          [](const TInicioPagosAlquiler &i) { return DelContrato(i.idAlquiler); });
    Anotar<TInicioHistorialRenegociaciones, TSinDatos>(DialogosContratos::HistorialRenegociaciones, [](const TInicioHistorialRenegociaciones &i) {
        return QVariantMap{{QStringLiteral("idAlquiler"), i.idAlquiler}, {QStringLiteral("soloLectura"), i.soloLectura}};
    });
    Anotar<TInicioContrato, TSinDatos>(DialogosContratos::ModificarDiaVtoContrato, [](const TInicioContrato &i) { return DelContrato(i.idAlquiler); });
    Anotar<TInicioAlarmasDeAlquiler, TSinDatos>(DialogosContratos::AlarmasDeAlquiler,
                                                [](const TInicioAlarmasDeAlquiler &i) { return DelContrato(i.idAlquiler); });
    // The cancel dialog answers with the date and reason the user typed.
    RegistroVentanas::RegistrarDialogo(DialogosContratos::CancelarContrato,
                                       [](QWidget *, const TInicioCancelarContrato &) -> std::optional<TRespuestaCancelarContrato> {
        return TRespuestaCancelarContrato{QDate(2025, 3, 31), QStringLiteral("Mudanza")};
    });
}
}

// The cases share one database holding the five contracts of initTestCase, and several expect an
// exact set or number of rows. A case that adds contracts must therefore remove them before it
// ends. Four of the five are listed, because the archived one does not appear.
class TstListadoAlquileresVentanas : public QObject {
    Q_OBJECT
    std::unique_ptr<TBaseDePrueba> m_base;

private slots:
    void initTestCase()
    {
        // The database has to exist before the first call to Contrato, which writes straight into
        // it.
        m_base = std::make_unique<TBaseDePrueba>();
        ParametrosEmpresa.cantMesesAvisoVtoContrato = 1;
        // Due today, which still counts as up to date. The next contract was due yesterday and is
        // the only one the debt filter returns, so the two sit on either side of the limit.
        Contrato("alDia", {{"fecha", Hoy.addMonths(-3)}}, Hoy);
        Contrato("deuda", {{"fecha", Hoy.addMonths(-3)}}, Hoy.addDays(-1));
        // The start is placed so that the end falls inside the one-month filter. If today were 15
        // June 2025 the contract would start on 25 June 2023, and a two-year term would end ten
        // days from now. Its payment is due in the future, which keeps it out of the debt filter.
        Contrato("vence", {{"fecha", Hoy.addMonths(-24).addDays(10)}}, Hoy.addDays(20));
        Contrato("terminado", {{"activo", 0}});
        // Inactive like "terminado" but archived as well. It is here to be absent: no expected
        // list names it, and the row counts leave it out.
        Contrato("archivado", {{"activo", 0}, {"archivado", 1}});
    }
    void cleanupTestCase() { m_base.reset(); }
    void cleanup()
    {
        Sesion::ModoLectura = false;
        Sesion::FiltroInicialMesesVencimiento = -1;
        Sesion::FiltroInicialConDeuda = false;
        for (const char *d : DialogosDeLaLista) RegistroVentanas::Quitar(QLatin1String(d));
    }

    // The names in esperados are separated by single spaces, so a contract used here cannot have a
    // space in its tenant's name. An empty aviso stands for a hidden notice panel as well as for
    // an empty text.
    void filtrosIniciales_data()
    {
        QTest::addColumn<int>("meses");
        QTest::addColumn<bool>("conDeuda");
        QTest::addColumn<QString>("esperados");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("todos") << -1 << false << "alDia deuda terminado vence" << "";
        QTest::newRow("por vencer") << 1 << false << "vence" << " ALQUILERES QUE FINALIZAN EN LOS PROXIMOS 1 MESES.";
        QTest::newRow("con deuda") << -1 << true << "deuda" << "";
    }
    void filtrosIniciales()
    {
        QFETCH(int, meses);
        QFETCH(bool, conDeuda);
        QFETCH(QString, esperados);
        QFETCH(QString, aviso);
        // The start filters are session globals, so they are set before the window is built and
        // initialised.
        Sesion::FiltroInicialMesesVencimiento = meses;
        Sesion::FiltroInicialConDeuda = conDeuda;
        TFAlquileres v;
        v.Inicializar();
        QCOMPARE(Inquilinos(v), esperados.split(u' '));
        // The window is never shown, so isVisible would be false for everything in it. isVisibleTo
        // tells whether the panel would appear if the window were shown.
        QCOMPARE(v.PAviso->isVisibleTo(&v), !aviso.isEmpty());
        QCOMPARE(v.PAviso->text(), aviso);
        QCOMPARE(v.lbCantidad->text(), QStringLiteral("Contratos filtrados: %1").arg(esperados.split(u' ').size()));
    }

    // A list longer than its first page shows its rows at once, and their
    // count once the list's thread has it; a window closed before its count
    // came is no matter.
    void cantidadTrasLaPrimeraPagina()
    {
        QList<int> ids;
        {
            // One transaction covers the whole batch. A full first page of contracts plus the four
            // listed ones makes the list longer than that page, whatever its size.
            TTransaccion t;
            for (int i = 0; i < TConsultaLista::PaginaInicial; ++i) ids << FixturaAlquiler::Contrato({{"fecha", Hoy.addMonths(-3)}});
            t.Confirmar();
        }
        // Declared before both windows, so it runs after they have been destroyed, and it also
        // runs when a check returns early. Without it the extra contracts would upset the row
        // counts of later cases.
        const auto quitar = qScopeGuard([&] {
            TTransaccion t;
            for (int id : ids) Quitar(id);
            t.Confirmar();
        });
        {
            TFAlquileres cerrada; // closed with its count under way
            cerrada.Inicializar();
        }
        TFAlquileres v;
        v.Inicializar();
        QCOMPARE(v.qInforme->FilasLeidas(), TConsultaLista::PaginaInicial);
        // Checked before this function lets the event loop turn, while the count is still pending.
        // The QTRY_COMPARE that follows processes events and tries again until the number arrives
        // or its timeout, five seconds by default, runs out.
        QCOMPARE(v.lbCantidad->text(), QStringLiteral("Contratos filtrados: contando…"));
        QTRY_COMPARE(v.lbCantidad->text(), QStringLiteral("Contratos filtrados: %1").arg(TConsultaLista::PaginaInicial + 4));
    }

    // Colours and texts around the due date, and a finished contract.
    void pintura_data()
    {
        QTest::addColumn<QString>("inquilino");
        QTest::addColumn<QString>("proxVto");
        QTest::addColumn<QColor>("color");
        // The limit is strict: a payment due today is painted green, and one due a single day
        // earlier is red. A finished contract shows a word in place of a date.
        QTest::newRow("vence hoy: verde") << "alDia" << Hoy.toString("dd/MM/yyyy") << QColor(0, 128, 0);
        QTest::newRow("venció ayer: rojo") << "deuda" << Hoy.addDays(-1).toString("dd/MM/yyyy") << QColor(255, 0, 0);
        QTest::newRow("terminado: azul") << "terminado" << "Terminado" << QColor(0, 0, 255);
    }
    void pintura()
    {
        QFETCH(QString, inquilino);
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        // FilaDe gives -1 when the name is missing, so the row is checked before it is used to
        // build a model index.
        const int fila = FilaDe(v, inquilino);
        QVERIFY(fila >= 0);
        v.DBSGInforme->IrAFila(fila == 0 ? 1 : 0); // the current row has its own painting
        const QStyleOptionViewItem o = Celda(v, fila, QStringLiteral("ProxVto"));
        QTEST(o.text, "proxVto");
        QTEST(o.palette.color(QPalette::Text), "color");
        QVERIFY(!Celda(v, fila, QStringLiteral("iconoEstado")).icon.isNull());
    }

    // What the list reads whole: the state column has no title (not its
    // field's name), and the owner's payment date fits its column, in the
    // current row's bold too.
    void textosEnteros()
    {
        const int id = Contrato(QStringLiteral("pagadoAlDueño"), {{QStringLiteral("fecha"), Hoy.addMonths(-1)}}, Hoy.addDays(5));
        // RETURNING gives the id of the new owner's payment, which the update below needs to link
        // the tenant's payment to it. That link is what makes the column show a payment date.
        const int pagoProp = FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idAlquiler, idEmpresa) "
                                                                      "VALUES (:f, :a, 1) RETURNING idPago"),
                                                       {{QStringLiteral("f"), QDate(2025, 12, 15)}, {QStringLiteral("a"), id}});
        EjecutarSQL(QStringLiteral("UPDATE PagosAlquilerEnc SET idPagoApropietario = :p WHERE idAlquiler = :a"),
                    {{QStringLiteral("p"), pagoProp}, {QStringLiteral("a"), id}});
        const auto quitar = qScopeGuard([&] { Quitar(id, pagoProp); });
        TFAlquileres v;
        v.Inicializar();
        QCOMPARE(v.qInforme->headerData(v.qInforme->ColumnaDeCampo(QStringLiteral("iconoEstado")), Qt::Horizontal).toString(), QString());
        v.qInforme->LeerHasta(1 << 20);
        // The payments grid belongs to the current row, so it is this move that brings up the
        // payments of the new contract. The check after it retries while events are processed,
        // because the grid may not be ready at once.
        v.DBSGInforme->IrAFila(FilaDe(v, QStringLiteral("pagadoAlDueño")));
        QTRY_VERIFY(v.DBSGPagos->isVisibleTo(&v));
        const int columna = v.qPagos->ColumnaDeCampo(QStringLiteral("fechaPagoPropietario"));
        QStyleOptionViewItem o;
        v.DBSGPagos->ColorearCelda(v.qPagos->index(0, columna), o);
        QCOMPARE(o.text, QStringLiteral("Pagado el: 15/12/2025"));
        // Bold text is usually wider than regular, so the width is measured in bold, with 8 pixels
        // to spare. A text 130 pixels wide would need a column of at least 138. On failure the
        // message gives the actual column width.
        QFont negrita = v.DBSGPagos->font();
        negrita.setBold(true);
        QVERIFY2(QFontMetrics(negrita).horizontalAdvance(o.text) + 8 <= v.DBSGPagos->columnWidth(columna),
                 qPrintable(QString::number(v.DBSGPagos->columnWidth(columna))));
    }

    // Read-only mode stops every change; the popup rule follows the row's state.
    void habilitacion_data()
    {
        QTest::addColumn<bool>("lectura");
        QTest::addColumn<QString>("inquilino");
        // nuevo modificar eliminar archivar cancelar renovar detalle pagos, then
        // renegociación día-de-vencimiento alarmas
        QTest::addColumn<QString>("habilitadas");
        // Read against the order given above, an active contract has everything but archive and
        // renew. A finished one swaps these around: archive and renew are on, while modify,
        // delete, cancel and the due-day change are off.
        QTest::newRow("activo") << false << "alDia" << "11101011 111";
        QTest::newRow("terminado") << false << "terminado" << "10010111 101";
        // In read-only mode only detail, payments, renegotiation and alarms remain, for active and
        // finished contracts alike.
        QTest::newRow("lectura, activo") << true << "alDia" << "00000011 101";
        QTest::newRow("lectura, terminado") << true << "terminado" << "00000011 101";
    }
    void habilitacion()
    {
        QFETCH(bool, lectura);
        QFETCH(QString, inquilino);
        RegistrarDialogosDePrueba();
        Sesion::ModoLectura = lectura;
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        v.DBSGInforme->IrAFila(FilaDe(v, inquilino));
        v.AplicarReglaPopup();
        QString s;
        // The order of this list, and of the one below, is the order of the digits in the data.
        // Moving an action here means moving its digit in every row.
        for (QAction *a : {v.AAgregar, v.AModificar, v.AEliminar, v.AArchivarContrato, v.ACancelarContrato, v.ARenovarContrato,
                           v.AVerDetalle, v.APagosDelAlquiler})
            s += a->isEnabled() ? u'1' : u'0';
        s += u' ';
        for (QAction *a : {v.ARenegociar, v.AModificarDiaVto, v.AAlarmas}) s += a->isEnabled() ? u'1' : u'0';
        QTEST(s, "habilitadas");
    }

    // The renegotiation, the due-day change and the alarms are reached from
    // the list's popup, each on the selected contract (the history read-only
    // on the read-only server).
    void dialogosDelContrato_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<bool>("lectura");
        QTest::newRow("renegociación") << "Renegociación del Contrato" << "TFHistorialRenegociaciones" << false;
        QTest::newRow("renegociación, solo lectura") << "Renegociación del Contrato" << "TFHistorialRenegociaciones" << true;
        QTest::newRow("día de vencimiento") << "Modificar día de vencimiento" << "TFModificarDiaVtoContrato" << false;
        QTest::newRow("alarmas") << "Alarmas del Alquiler" << "TFAlarmasDeAlquiler" << false;
    }
    void dialogosDelContrato()
    {
        QFETCH(QString, accion);
        QFETCH(QString, dialogo);
        QFETCH(bool, lectura);
        RegistrarDialogosDePrueba();
        Sesion::ModoLectura = lectura;
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        const int fila = FilaDe(v, QStringLiteral("deuda"));
        v.DBSGInforme->IrAFila(fila);
        // Sends the signal the menu sends on opening, without opening it, so whatever the window
        // prepares for the popup is done before its actions are looked up.
        emit v.PMGrilla->aboutToShow();
        QAction *elegida = nullptr;
        // The entries are found by the text the user reads, so changing a caption in the popup
        // also means changing it in the data rows.
        for (QAction *a : v.PMGrilla->actions())
            if (a->text() == accion) elegida = a;
        QVERIFY2(elegida, qPrintable(accion));
        QVERIFY(elegida->isEnabled());
        elegida->trigger();
        // Exactly one opening is expected. The log was emptied on registration, so a second
        // dialog, or the same one opened twice, would fail here.
        QCOMPARE(Abiertos.size(), 1);
        QCOMPARE(Abiertos[0].first, dialogo);
        QCOMPARE(Abiertos[0].second.value(QStringLiteral("idAlquiler")).toInt(), v.qInforme->Valor(fila, QStringLiteral("idAlquiler")).toInt());
        if (dialogo == QLatin1String("TFHistorialRenegociaciones"))
            QCOMPARE(Abiertos[0].second.value(QStringLiteral("soloLectura")).toBool(), lectura);
    }

    // Without the editor, the payments hub and the cancel dialog the actions
    // that open them stay disabled.
    void sinDialogos()
    {
        TFAlquileres v;
        v.Inicializar();
        for (QAction *a : {v.AAgregar, v.AModificar, v.ARenovarContrato, v.AVerDetalle, v.APagosDelAlquiler, v.ACancelarContrato,
                           v.ARenegociar, v.AModificarDiaVto, v.AAlarmas})
            QVERIFY(!a->isEnabled());
        // Deleting opens none of the dialogs in the registry, so their absence must not disable
        // it.
        QVERIFY(v.AEliminar->isEnabled());
    }

    // Cancel writes what the dialog answered, in the list's own transaction.
    void cancelar()
    {
        RegistrarDialogosDePrueba();
        const int id = Contrato("aCancelar", {{"fecha", Hoy.addMonths(-3)}}, Hoy.addDays(5));
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        v.DBSGInforme->IrAFila(FilaDe(v, "aCancelar"));
        // The script has to be alive before the action runs, since it receives the message the
        // window gives. Completo then tells whether the expected message came.
        TGuion guion;
        guion.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("Se canceló correctamente el contrato de alquiler."));
        v.ACancelarContratoExecute();
        QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        QCOMPARE(Escalar("SELECT activo FROM Alquileres WHERE idAlquiler = :a", id).toInt(), 0);
        QCOMPARE(Escalar("SELECT fechaCancelacion FROM Alquileres WHERE idAlquiler = :a", id).toDate(), QDate(2025, 3, 31));
        QCOMPARE(Escalar("SELECT motivoCancelacion FROM Alquileres WHERE idAlquiler = :a", id).toString(), QStringLiteral("Mudanza"));
        // Cancelling reaches beyond the contract: the property it refers to, found through
        // idInmueble, must end with idEstado 1.
        QCOMPARE(Escalar("SELECT I.idEstado FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble WHERE A.idAlquiler = :a", id)
                     .toInt(),
                 1);
        // The row now reads as finished.
        QCOMPARE(Celda(v, FilaDe(v, "aCancelar"), QStringLiteral("ProxVto")).text, QStringLiteral("Terminado"));
        Quitar(id);
    }

    // The printed list: landscape, the payments heading under every contract
    // when asked (also without payments), the count and the footer lines.
    void impreso_data()
    {
        QTest::addColumn<bool>("detalle");
        QTest::newRow("con detalle de pagos") << true;
        QTest::newRow("sin detalle") << false;
    }
    void impreso()
    {
        QFETCH(bool, detalle);
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        const int filas = v.qInforme->rowCount();
        // The four listed contracts of the shared set. The expected number of payment headings and
        // the printed total are both worked out from this figure.
        QCOMPARE(filas, 4);
        // The reader gets the window's own query template, result fields and filter, so the paper
        // lists what the window lists. The same value of detalle goes to the reader here and to
        // the listing below, so what is read and what is printed agree.
        TFAlquileresImp listado(std::make_unique<Alquileres::TLecturaListado>(v.qInforme->Plantilla(), v.qInforme->CamposResultado(),
                                                                              v.Filtro, Hoy, detalle),
                                Hoy);
        listado.SetEmpresa(QStringLiteral("Inmobiliaria"), QStringLiteral("4444"), QStringLiteral("a@b.com"));
        listado.SetDetalleDePagos(detalle);
        const TDocumentoImp doc = listado.Preparar();
        QCOMPARE(doc.orientacion, QPageLayout::Landscape);
        QStringList textos;
        for (int p = 0; p < doc.CantidadPaginas(); ++p) textos += doc.Textos(p);
        // The count covers the texts of all pages and matches whole texts only. With detail there
        // are four headings, one per contract, including "terminado", which has no payments.
        // Without detail there are none.
        QCOMPARE(textos.count(QStringLiteral("Nro de Recibo Prop.")), detalle ? filas : 0);
        QCOMPARE(textos.count(QStringLiteral("Terminado")), 1);
        QVERIFY(textos.contains(QStringLiteral("Listado de Alquileres")));
        QVERIFY(textos.contains(QStringLiteral("Cantidad de Contratos: %1").arg(filas)));
        QVERIFY(textos.contains(QStringLiteral("Inmobiliaria | 4444 | a@b.com")));
        QVERIFY(textos.contains(QStringLiteral("Desarrollado por Varentis, Software para inmobiliarias")));
        QVERIFY(!textos.contains(QStringLiteral("Período:")));
    }

    // Long amounts and long texts on paper: a contract of a tenant and an
    // owner whose names fill their column, on a property with a long
    // address, owing five months of the table's amounts since 10/02/2025.
    // Printed on 20/03/2025 every balance carries 48 days of 0.5 % a day
    // (from 01/02, the first interest day, to 20/03 both included): 24 %,
    // as the grid shows it; every text prints whole and apart in the PDF.
    void impresoConImportesLargos()
    {
        // The expected amounts use a point for thousands and a comma for decimals, so the default
        // locale is changed for this case. The guard puts the C locale back on every way out, so
        // the other cases do not inherit it.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        const auto enC = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        // A fixed day instead of Hoy: the interest grows daily, and amounts worked out by hand
        // would stop matching tomorrow.
        const QDate hoy(2025, 3, 20);
        // total owed, and the balance with interest worked by hand: total × 1.24
        const QList<QPair<QString, QString>> importes{{"999.99", "1.239,99"},             // 1,239.9876
                                                      {"100000", "124.000,00"},
                                                      {"1777777.77", "2.204.444,43"},     // 2,204,444.4348
                                                      {"12345678.90", "15.308.641,84"},   // 15,308,641.836
                                                      {"123456789", "153.086.418,36"}};
        const QString inquilino = QStringLiteral("María de los Ángeles Fernández de la Torre Zubiría");
        const QString propietario = QStringLiteral("Rodríguez Peña Hermanos y Asociados del Litoral SA");
        const QString direccion = QStringLiteral("Av. Libertador 12345 Piso 14 Dto B - Barrio Parque");
        // No due date is passed, so Contrato adds no payment. The five inserted below are the only
        // ones this contract has.
        const int id = Contrato(inquilino, {});
        EjecutarSQL(QStringLiteral("UPDATE Personas SET Nombre = :n WHERE idPersona = (SELECT I.idPropietario FROM Alquileres A "
                                   "JOIN Inmuebles I ON I.idInmueble = A.idInmueble WHERE A.idAlquiler = :a)"),
                    {{QStringLiteral("n"), propietario}, {QStringLiteral("a"), id}});
        EjecutarSQL(QStringLiteral("UPDATE Inmuebles SET direccion = :d WHERE idInmueble = (SELECT idInmueble FROM Alquileres WHERE idAlquiler = :a)"),
                    {{QStringLiteral("d"), direccion}, {QStringLiteral("a"), id}});
        const int pagoProp = FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO PagosAlquilerPropEnc (fecha, idAlquiler, numRecibo, idEmpresa) "
                                                                      "VALUES (:f, :a, '0002-00098765', 1) RETURNING idPago"),
                                                       {{QStringLiteral("f"), QDate(2025, 3, 15)}, {QStringLiteral("a"), id}});
        // Each amount becomes one payment, for months 1 to 5 of 2025, with :n serving as both
        // payment number and month. As aCuenta is 0, the whole total is owed. Only the first is
        // linked to the owner's payment and the rest get null, so both "Pagado el: 15/03/2025" and
        // "No Pagado" have to appear.
        for (int n = 0; n < importes.size(); ++n)
            FixturaAlquiler::Insertar(QStringLiteral("INSERT INTO PagosAlquilerEnc (idAlquiler, fecha, NroPago, NroMesPagado, AnioPagado, pagado, "
                                                     "total, aCuenta, fechaProxVto, numRecibo, idPagoApropietario, idEmpresa) "
                                                     "VALUES (:a, :f, :n, :n, 2025, 1, :t, 0, :v, '0001-00012345', :p, 1) RETURNING idPago"),
                                      {{QStringLiteral("a"), id}, {QStringLiteral("f"), QDate(2025, 1, 10)}, {QStringLiteral("n"), n + 1},
                                       {QStringLiteral("t"), importes[n].first}, {QStringLiteral("v"), QDate(2025, 3, 10)},
                                       {QStringLiteral("p"), n == 0 ? QVariant(pagoProp) : QVariant()}});
        const auto quitar = qScopeGuard([&] { Quitar(id, pagoProp); });
        TFAlquileres v;
        v.Inicializar();
        v.qInforme->LeerHasta(1 << 20);
        // The day goes both to the reader and to the listing. It is a parameter because the list
        // is printed twice: on the fixed day for the hand-worked amounts, and today for the
        // comparison with the grid.
        const auto imprimir = [&](const QDate &dia) {
            TFAlquileresImp listado(std::make_unique<Alquileres::TLecturaListado>(v.qInforme->Plantilla(), v.qInforme->CamposResultado(),
                                                                                  v.Filtro, dia, true),
                                    dia);
            listado.SetEmpresa(QStringLiteral("Inmobiliaria"), QStringLiteral("4444"), QStringLiteral("a@b.com"));
            return listado.Preparar();
        };
        const TDocumentoImp doc = imprimir(hoy);
        QStringList faltas;
        // Reads the words back from the generated PDF and collects problems in faltas, which has
        // to be empty before single texts and amounts are looked for.
        const QList<ImpresoLeido::TPalabra> palabras = ImpresoLeido::LeerPdf(doc, faltas);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(u'\n')));
        for (const QString &t : {inquilino, propietario, direccion, QStringLiteral("Pagado el: 15/03/2025"), QStringLiteral("No Pagado"),
                                 QStringLiteral("0001-00012345"), QStringLiteral("0002-00098765")})
            QVERIFY2(ImpresoLeido::Impreso(doc, t), qPrintable(t));
        for (const auto &[total, conMora] : importes) {
            // The amount without interest is formatted by the program's own routine, while the one
            // with interest is the text worked out by hand, so the interest is not checked against
            // itself.
            const QString aCobrar = FormatearImporte(Currency::Parse(total), 2);
            QVERIFY2(ImpresoLeido::ImporteEnPdf(palabras, aCobrar), qPrintable(aCobrar));
            QVERIFY2(ImpresoLeido::ImporteEnPdf(palabras, conMora), qPrintable(conMora));
        }
        // Today the same figures as the grid's, row by row.
        v.DBSGInforme->IrAFila(FilaDe(v, inquilino));
        QTRY_COMPARE(v.qPagos->rowCount(), int(importes.size()));
        // Printed again for today, because the fixed day's interest would not match the balances
        // the grid shows now.
        const TDocumentoImp deHoy = imprimir(Hoy);
        QStringList enPapel, enPantalla;
        for (int p = 0; p < deHoy.CantidadPaginas(); ++p)
            for (const TItemImp &i : deHoy.Items(p, QStringLiteral("PagoSaldo"))) enPapel << i.texto;
        for (int f = 0; f < v.qPagos->rowCount(); ++f) {
            QStyleOptionViewItem o;
            // Takes the text as the grid paints it, not the raw field, since that is what has to
            // agree with the paper.
            v.DBSGPagos->ColorearCelda(v.qPagos->index(f, v.qPagos->ColumnaDeCampo(QStringLiteral("Saldo"))), o);
            enPantalla << o.text;
        }
        // The paper carries the balances of every listed contract and the grid only those of the
        // current one. That is why the test asks for at least as many, and then for each grid text
        // to be among the printed ones, rather than for equal lists.
        QVERIFY2(enPapel.size() >= enPantalla.size(), qPrintable(enPapel.join(u'|')));
        for (const QString &t : std::as_const(enPantalla)) QVERIFY2(enPapel.contains(t), qPrintable(t + u' ' + enPapel.join(u'|')));
    }

    // Until the payments hub is installed the tenant search's double click
    // (and F2) opens the contract itself in detail mode, and its hint says so.
    void buscarPorInquilinoSinHub()
    {
        RegistrarDialogosDePrueba();
        // Everything is registered and then the hub alone is taken out, before the search window
        // exists. The editor is still available, so the double click has somewhere to go.
        RegistroVentanas::Quitar(QStringLiteral("TFPagosAlquiler"));
        const int id = Contrato("sinHub", {{"fecha", Hoy.addMonths(-3)}}, Hoy);
        TFBuscarAlquilerDeInquilino d;
        // The search goes by person, not by contract, so the tenant's id is first read from the
        // contract just created.
        d.MostrarInquilino(Escalar("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a", id).toInt());
        QVERIFY(d.AVerDetalle->isEnabled());
        QCOMPARE(d.lbAyuda->text(), QStringLiteral("Doble Click o tecla F2 para ver el detalle del contrato"));
        emit d.DBGAlquileres->doubleClicked(d.qAlquileres->index(0, 0));
        QCOMPARE(Abiertos.size(), 1);
        QCOMPARE(Abiertos[0].first, QStringLiteral("TFAlquilerABM"));
        QCOMPARE(Abiertos[0].second.value(QStringLiteral("modo")).toInt(), int(TModoAlquilerABM::Detalle));
        QCOMPARE(Abiertos[0].second.value(QStringLiteral("idAlquiler")).toInt(), id);
        Quitar(id);
    }

    // The tenant search lists only the person's active contracts.
    void buscarPorInquilino()
    {
        RegistrarDialogosDePrueba();
        const int id = Contrato("buscado", {{"fecha", Hoy.addMonths(-3)}}, Hoy);
        const int inquilino = Escalar("SELECT idInquilino FROM Alquileres WHERE idAlquiler = :a", id).toInt();
        TFBuscarAlquilerDeInquilino d;
        QVERIFY(!d.DBGAlquileres->isVisibleTo(&d));
        {
            // With no tenant searched yet there is no row to act on, and the action must answer
            // with a message. The block ends the script once that one message has been checked.
            TGuion guion;
            guion.s().Esperar(IServicioMensajes::TTipo::Informacion, QStringLiteral("No se seleccionó ningún alquiler."));
            d.AVerDetalleExecute();
            QVERIFY2(guion.s().Completo(), qPrintable(guion.s().fallo));
        }
        d.MostrarInquilino(inquilino);
        QCOMPARE(d.lbNombre->text(), QStringLiteral("buscado"));
        QCOMPARE(d.qAlquileres->rowCount(), 1);
        QVERIFY(d.qAlquileres->Valor(0, QStringLiteral("Inmueble")).toString().contains(QStringLiteral("San Martín 100")));
        QVERIFY(d.DBGAlquileres->isVisibleTo(&d));
        QVERIFY(d.lbAyuda->isVisibleTo(&d));
        // A double click opens the payments hub of the contract.
        emit d.DBGAlquileres->doubleClicked(d.qAlquileres->index(0, 0));
        // A single opening also proves that the earlier attempt without a selection opened
        // nothing, since the log has not been emptied since then.
        QCOMPARE(Abiertos.size(), 1);
        QCOMPARE(Abiertos[0].first, QStringLiteral("TFPagosAlquiler"));
        QCOMPARE(Abiertos[0].second.value(QStringLiteral("idAlquiler")).toInt(), id);
        // The contract is made inactive directly in the database and the same person is searched
        // again. The grid must then give way to the notice that there are no records, so the
        // second search cannot rest on the first result.
        TConsulta q(QStringLiteral("UPDATE Alquileres SET activo = 0 WHERE idAlquiler = :a"));
        q.Bind(QStringLiteral("a"), id).Exec();
        d.MostrarInquilino(inquilino);
        QVERIFY(!d.DBGAlquileres->isVisibleTo(&d));
        QVERIFY(d.LSinRegistros->isVisibleTo(&d));
        Quitar(id);
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included after the class
// definition. Without it the test's meta-object code would be missing at link time.
HALVORIN_PRUEBA(TstListadoAlquileresVentanas)
#include "tst_listado_alquileres_ventanas.moc"
