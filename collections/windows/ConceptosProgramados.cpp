/*
 * Edits the scheduled concepts of a contract, with one dialog for a single concept and one window
 * for the list. The list window keeps the contract and an in-memory set of concepts whose model
 * feeds the grid. Adding or modifying opens the concept dialog, reads its fields back with Datos
 * and changes that set, which the accept then saves under m_grabacion. Inicializar must run before
 * the actions, since it stores the contract and loads its rows.
 */
#include "collections/windows/ConceptosProgramados.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/Catalogos.h"
#include "widgets/Acciones.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Escritura.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include "windows/ImpresionGenerica.h"
#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace CP = ConceptosProgramados;

namespace {

// A failure of an action is shown, never let out of the window.
void Proteger(const std::function<void()> &accion)
{
    // A return inside the lambda ends the action, not the method that called Proteger. Exceptions
    // of types other than these two pass through.
    try {
        accion();
    } catch (const EZupel &e) {
        Mensajes::Error(FalloDeOperacion(e));
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}
}

// ---------------------------------------------------------------- the concept

TFConceptoProgramadoABM::TFConceptoProgramadoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Nuevo Concepto"));
    setWindowTitle(Titulo());
    // Accepting only hands the fields back: the caller writes them.
    Escritura::NoEscribe(AAceptar);
    auto *f = new QFormLayout(Cuerpo());
    auto *periodo = new QHBoxLayout;
    CBMes = ComboMeses(Cuerpo());
    SEAnio = new QSpinBox(Cuerpo());
    SEAnio->setRange(1900, 9999);
    periodo->addWidget(CBMes);
    periodo->addWidget(SEAnio);
    periodo->addStretch(1);
    f->addRow(QStringLiteral("Aplica en:"), periodo);
    EConcepto = new QLineEdit(Cuerpo());
    EConcepto->setMaxLength(CP::LargoDescripcion);
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    EMonto = new TZupelFloatEdit(Cuerpo());
    EMonto->SetDigits(2);
    EMonto->SetMin(CP::MontoMinimo.ToDouble());
    EMonto->SetMax(CP::MontoMaximo.ToDouble());
    f->addRow(QStringLiteral("Monto:"), EMonto);
    CBGenerarCaja = new QCheckBox(QStringLiteral("Generar movimiento de  caja"), Cuerpo());
    f->addRow(CBGenerarCaja);
    auto *fila = new QHBoxLayout;
    CBRecaudadora = new QComboBox(Cuerpo());
    // The entry with -1 and no text stands for no entity; LBorrar goes back to it by index 0, and
    // Datos reports it as -1.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{-1, QString()}});
    LBorrar = new QLabel(QStringLiteral("<a href=\"#\"> Borrar </a>"), Cuerpo());
    connect(LBorrar, &QLabel::linkActivated, this, [this] { CBRecaudadora->setCurrentIndex(0); });
    fila->addWidget(CBRecaudadora, 1);
    fila->addWidget(LBorrar);
    f->addRow(QStringLiteral("Recaudadora:"), fila);
    Inicializar(TModoConceptoProgramadoABM::Alta, 0);
    resize(460, 220);
}

void TFConceptoProgramadoABM::Inicializar(TModoConceptoProgramadoABM modo, int idAlquiler, const CP::TDatosConcepto &datos)
{
    m_idAlquiler = idAlquiler;
    CP::TDatosConcepto d = datos;
    if (modo == TModoConceptoProgramadoABM::Modificacion) {
        SetTitulo(QStringLiteral("Modificación del Concepto"));
    } else {
        SetTitulo(QStringLiteral("Nuevo Concepto"));
        d = {};
        d.mes = QDate::currentDate().month();
        d.anio = QDate::currentDate().year();
    }
    setWindowTitle(Titulo());
    // The combo counts from 0 and months from 1: month 3 goes to index 2, and Datos adds the 1
    // back. The clamp keeps a month outside the range on a real entry, so 0 lands on index 0 and
    // 13 on index 11.
    CBMes->setCurrentIndex(std::clamp(d.mes, 1, 12) - 1);
    SEAnio->setValue(d.anio);
    EConcepto->setText(d.descripcion);
    EMonto->SetValue(d.monto.ToDouble());
    CBGenerarCaja->setChecked(d.incluirEnCaja);
    // findData gives -1 for an id that is not in the combo; the max turns that into index 0, the
    // blank entry, and Datos then returns -1 for it.
    CBRecaudadora->setCurrentIndex(std::max(0, CBRecaudadora->findData(d.idRecaudadora)));
}

void TFConceptoProgramadoABM::SetMovimientoGuardado(bool guardado)
{
    // Disabling does not change the values, so Datos still returns the box and the entity as
    // Inicializar set them.
    CBGenerarCaja->setEnabled(!guardado);
    CBRecaudadora->setEnabled(!guardado);
    LBorrar->setEnabled(!guardado);
}

CP::TDatosConcepto TFConceptoProgramadoABM::Datos() const
{
    CP::TDatosConcepto d;
    d.mes = CBMes->currentIndex() + 1;
    d.anio = SEAnio->value();
    d.descripcion = EConcepto->text().trimmed();
    d.monto = EMonto->Importe();
    d.incluirEnCaja = CBGenerarCaja->isChecked();
    // currentData is invalid when the combo has no current item; toInt on it would give 0, which
    // is not the -1 used for no entity.
    d.idRecaudadora = CBRecaudadora->currentData().isValid() ? CBRecaudadora->currentData().toInt() : -1;
    return d;
}

void TFConceptoProgramadoABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    Proteger([this] {
        // The contract and the checks switched on in m_controles travel with the fields. Any line
        // returned keeps the window open with what was typed, and so does an exception, since
        // accept is the last step.
        const QStringList lineas = CP::Validar(Datos(), m_idAlquiler, m_controles);
        if (!lineas.isEmpty()) {
            Mensajes::ListaErrores(lineas);
            return;
        }
        accept();
    });
}

// ---------------------------------------------------------------- the list

TFConceptosProgramadosParaInquilino::TFConceptosProgramadosParaInquilino(QWidget *parent)
    : TFConceptosProgramadosDeAlquiler(CP::TLado::Inquilino, QStringLiteral("Conceptos programados para el Inquilino"), CP::NotaInquilino, parent)
{
}

TFConceptosProgramadosDeAlquiler::TFConceptosProgramadosDeAlquiler(CP::TLado lado, const QString &titulo, const QString &nota,
                                                                   QWidget *parent)
    : TFDialogoBaseMDI(parent), m_conceptos(lado)
{
    VigilarGrabacion([this] { return m_grabacion.Incierta(); });
    SetTitulo(titulo);
    setWindowTitle(Titulo());
    auto *raiz = new QVBoxLayout(Cuerpo());
    // m_conceptos is already built with its side in the initializer list, which DelPropietario
    // depends on.
    LPersona = new QLabel(DelPropietario() ? QStringLiteral("Propietario:") : QStringLiteral("Inquilino:"), Cuerpo());
    LInmueble = new QLabel(QStringLiteral("Inmueble:"), Cuerpo());
    // The owner's window names the property first.
    raiz->addWidget(DelPropietario() ? LInmueble : LPersona);
    raiz->addWidget(DelPropietario() ? LPersona : LInmueble);
    auto *barra = new QToolBar(Cuerpo());
    AAgregar = CrearAccion(this, QStringLiteral("Agregar"), {}, [this] { AgregarConcepto(); });
    AModificar = CrearAccion(this, QStringLiteral("Modificar"), {}, [this] { AModificarExecute(); });
    AEliminar = CrearAccion(this, QStringLiteral("Eliminar"), {}, [this] { AEliminarExecute(); });
    AImprimir = CrearAccion(this, QStringLiteral("Imprimir"), {}, [this] { AImprimirExecute(); });
    // The changes wait for the accept, and go nowhere without it.
    Escritura::Marcar({AAgregar, AModificar, AEliminar});
    barra->addActions({AAgregar, AModificar, AEliminar, AImprimir});
    raiz->addWidget(barra);
    CBSoloPendientes = new QCheckBox(QStringLiteral("Ver solo los conceptos que aún no se aplicaron"), Cuerpo());
    CBSoloPendientes->setChecked(true);
    // clicked answers only to the user, so the setChecked above does not load a list before there
    // is a contract. The reload drops changes still waiting for the accept.
    connect(CBSoloPendientes, &QCheckBox::clicked, this, [this] { Proteger([this] { Cargar(); }); });
    raiz->addWidget(CBSoloPendientes);
    // A read-only grid whose titles show whole, the concept taking the spare width.
    Grilla = NuevaVistaDeLectura(Cuerpo(), &m_conceptos.Modelo(), {.columnaAncha = 0, .numerosDeFila = false});
    raiz->addWidget(Grilla, 1);
    LNota = new QLabel(nota, Cuerpo());
    LNota->setWordWrap(true);
    raiz->addWidget(LNota);
    resize(720, 420);
}

void TFConceptosProgramadosDeAlquiler::Inicializar(const TAlquiler &alquiler)
{
    // A copy, kept because later actions need the contract's id, description and persons. A
    // failure in Cargar goes out to the caller from here, as nothing catches it.
    m_alquiler = alquiler;
    LPersona->setText(DelPropietario() ? QStringLiteral("Propietario: ") + alquiler.GetNombrePropietario()
                                       : QStringLiteral("Inquilino: ") + alquiler.Inquilino.Nombre);
    LInmueble->setText(QStringLiteral("Inmueble: ") + alquiler.GetDescripcionInmueble());
    Cargar();
}

void TFConceptosProgramadosDeAlquiler::Cargar()
{
    m_conceptos.Cargar(m_alquiler.idAlquiler, CBSoloPendientes->isChecked());
    if (m_conceptos.Filas() > 0) Grilla->selectRow(0);
}

int TFConceptosProgramadosDeAlquiler::FilaActual() const
{
    // -1 means no usable row and makes the row actions return. The grid's row is used directly as
    // the index in m_conceptos, so a sorted or filtered view would need a mapping here.
    if (m_conceptos.Filas() == 0) return -1;
    const int fila = Grilla->currentIndex().row();
    return fila >= 0 && fila < m_conceptos.Filas() ? fila : -1;
}

// The tenant's concepts cannot fall on a month the tenant paid; the
// owner's, on a month already settled to the owner.
void TFConceptosProgramadosDeAlquiler::Controlar(TFConceptoProgramadoABM &d) const
{
    if (DelPropietario())
        d.SetValidarMesLiquidadoPropietario();
    else
        Controlar(d);
}

void TFConceptosProgramadosDeAlquiler::AgregarConcepto()
{
    Proteger([this] {
        TFConceptoProgramadoABM d(this);
        d.Inicializar(TModoConceptoProgramadoABM::Alta, m_alquiler.idAlquiler);
        Controlar(d);
        if (d.exec() != QDialog::Accepted) return;
        const int fila = m_conceptos.Agregar(d.Datos(), m_alquiler.GetDescripcionAlquiler());
        Grilla->selectRow(fila);
    });
}

void TFConceptosProgramadosDeAlquiler::AModificarExecute()
{
    Proteger([this] {
        const int fila = FilaActual();
        if (fila < 0) return;
        if (const QString motivo = m_conceptos.MotivoNoModificable(fila); !motivo.isEmpty()) {
            Mensajes::Advertencia(motivo);
            return;
        }
        TFConceptoProgramadoABM d(this);
        d.Inicializar(TModoConceptoProgramadoABM::Modificacion, m_alquiler.idAlquiler, m_conceptos.Datos(fila));
        Controlar(d);
        // With a cash movement already stored, the box and the entity are locked while the other
        // fields stay editable.
        d.SetMovimientoGuardado(m_conceptos.Baja(fila) == CP::TConceptosDeAlquiler::TBaja::ConMovimientoDeCaja);
        if (d.exec() != QDialog::Accepted) return;
        m_conceptos.Modificar(fila, d.Datos(), m_alquiler.GetDescripcionAlquiler());
    });
}

void TFConceptosProgramadosDeAlquiler::AEliminarExecute()
{
    Proteger([this] {
        const int fila = FilaActual();
        if (fila < 0) return;
        // An applied concept is refused, one with a stored cash movement needs a yes, and the rest
        // go without a question. The row leaves the list here; the database follows at the accept.
        switch (m_conceptos.Baja(fila)) {
        case CP::TConceptosDeAlquiler::TBaja::Aplicado:
            Mensajes::Advertencia(CP::NoEliminarAplicado);
            return;
        case CP::TConceptosDeAlquiler::TBaja::ConMovimientoDeCaja:
            if (!Mensajes::Confirmar(CP::PreguntaEliminarConCaja)) return;
            break;
        case CP::TConceptosDeAlquiler::TBaja::Permitida: break;
        }
        m_conceptos.Eliminar(fila);
    });
}

void TFConceptosProgramadosDeAlquiler::AImprimirExecute()
{
    Proteger([this] {
        const int fila = FilaActual();
        if (fila < 0) return;
        const CP::TDatosConcepto c = m_conceptos.Datos(fila);
        TFImpresionGenerica r(this);
        const TPersona &destinatario = DelPropietario() ? m_alquiler.Inmueble.Propietario : m_alquiler.Inquilino;
        r.SetDestinatario(destinatario.Nombre, destinatario.Direccion, QString());
        // The receipt shows the amount without its sign: -1500 goes out as 1500. It is dated
        // today, not in the month the concept applies to.
        r.SetDatos(c.descripcion, QDate::currentDate(), c.monto < Currency() ? -c.monto : c.monto);
        r.exec();
    });
}

void TFConceptosProgramadosDeAlquiler::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Each cash movement adds 4 values after the contract and the side, so two of them make a list
    // of 10. The fingerprint has to be in m_grabacion before GuardarUnaVez receives it.
    QVariantList huella{m_conceptos.IdAlquiler(), int(m_conceptos.Lado())};
    for (const EntradaSalida::TMovimientoCaja &m : m_conceptos.MovimientosPendientes())
        huella << QString(m.movimiento) << m.concepto << m.monto.ToVariant() << m.fecha;
    m_grabacion.SetHuella(TGrabacionUnica::Huella(QStringLiteral("ConceptosProgramados"), huella));
    // Stored by an attempt whose answer was lost: the list is saved, and the
    // caller reads it again.
    const Guardado::TTrasGuardar tras{.yaGuardada = [this](const TConstancia &) { accept(); }};
    // A false result returns before the accept below, so a failed save keeps the window and its
    // pending changes. The record of the save carries the contract's id because the save covers
    // its whole list, not one concept.
    if (!Guardado::GuardarUnaVez(m_grabacion, [this] { m_conceptos.Guardar(); },
                                 [this] { return TConstancia{m_conceptos.IdAlquiler(), {}}; }, tras))
        return;
    accept();
}
