/*
 * Shows what is owed to an owner on one contract at a time. Inicializar fills the contract combo,
 * and a choice there, by the user or through SeleccionarAlquiler, leads to Calcular, which asks
 * the rules for the debt and spreads the result over the labels, the month grid and the total.
 * Nothing is stored from here.
 */
#include "owners/windows/DetalleDuedaPropietario.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "widgets/Mensajes.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// An invalid date reads as "Sin límite"; both the start and the end of the contract go through
// here.
QString Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Sin límite"); }
}

TFDetalleDuedaPropietario::TFDetalleDuedaPropietario(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Detalle de deuda al propietario"));
    setWindowTitle(Titulo());
    AAceptar->setVisible(false);
    ACancelar->setText(QStringLiteral("Cerrar"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *cab = new QGridLayout;
    // Puts a title at column c and its value label at c + 1, and stores the new label in the
    // member passed by reference. For example (2, 2) fills columns 2 and 3 of row 2, so the grid
    // is four columns wide and the combo spans the last three.
    const auto rotulo = [&](int f, int c, const QString &titulo, QLabel *&valor) {
        cab->addWidget(new QLabel(titulo, Cuerpo()), f, c);
        valor = new QLabel(Cuerpo());
        cab->addWidget(valor, f, c + 1);
    };
    rotulo(0, 0, QStringLiteral("Propietario:"), LPropietario);
    cab->addWidget(new QLabel(QStringLiteral("Alquiler:"), Cuerpo()), 1, 0);
    DBLAlquiler = new QComboBox(Cuerpo());
    cab->addWidget(DBLAlquiler, 1, 1, 1, 3);
    rotulo(2, 0, QStringLiteral("Inicio Contrato:"), LInicio);
    rotulo(2, 2, QStringLiteral("Fin Contrato:"), LFin);
    rotulo(3, 0, QStringLiteral("Día Vto:"), LDiaVto);
    LGarantizado = new QLabel(Cuerpo());
    LGarantizado->setStyleSheet(QStringLiteral("font-weight: bold;"));
    cab->addWidget(LGarantizado, 3, 2, 1, 2);
    raiz->addLayout(cab);

    DBGMeses = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Nro de Pago"), QStringLiteral("Mes "), QStringLiteral("Año"), QStringLiteral("Total a Pagar")});
    raiz->addWidget(DBGMeses, 1);
    LSinDeuda = new QLabel(DeudaPropietario::SinDeuda, Cuerpo());
    LSinDeuda->setVisible(false);
    raiz->addWidget(LSinDeuda);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(new QLabel(QStringLiteral("Deuda total:"), Cuerpo()));
    LDeudaTotal = new QLabel(FormatearImporte(Currency(), 2), Cuerpo());
    pie->addWidget(LDeudaTotal);
    raiz->addLayout(pie);

    // The activated signal comes from a user's choice, not from setCurrentIndex, so filling the
    // combo computes nothing and SeleccionarAlquiler has to call Calcular itself.
    connect(DBLAlquiler, &QComboBox::activated, this, [this] { Calcular(); });
    resize(640, 480);
}

void TFDetalleDuedaPropietario::Inicializar(int idPropietario, const QString &nombre)
{
    LPropietario->setText(nombre);
    m_alquileres = DeudaPropietario::AlquileresDePropietario(idPropietario);
    DBLAlquiler->clear();
    // The blank first entry carries id 0, which Calcular ignores, so no contract is computed until
    // one is chosen.
    DBLAlquiler->addItem(QString(), 0);
    for (const TAlquilerDeudaProp &a : m_alquileres) DBLAlquiler->addItem(a.inmueble, a.idAlquiler);
    DBLAlquiler->setCurrentIndex(0);
}

void TFDetalleDuedaPropietario::SeleccionarAlquiler(int idAlquiler)
{
    // An id that is not in the list gives -1 and changes nothing.
    const int i = DBLAlquiler->findData(idAlquiler);
    if (i < 0) return;
    DBLAlquiler->setCurrentIndex(i);
    Calcular();
}

void TFDetalleDuedaPropietario::Calcular()
{
    const int idAlquiler = DBLAlquiler->currentData().toInt();
    if (idAlquiler == 0) return;
    try {
        // The debt is computed before a widget is touched, so a failure here cannot leave the
        // window half filled. Without a date from SetHoy, the current date is read again on each
        // computation.
        const TDeudaPropietario d = DeudaPropietario::Calcular(idAlquiler, m_hoy.isValid() ? m_hoy : QDate::currentDate());
        LInicio->setText(Fecha(d.inicio));
        LFin->setText(Fecha(d.fin));
        LDiaVto->setText(QString::number(d.diaVto));
        LGarantizado->setText(d.garantizado ? QStringLiteral("ALQUILER GARANTIZADO") : QStringLiteral("ALQUILER NO GARANTIZADO"));
        const std::vector<TMesDeudaProp> filas = d.Mostrados();
        DBGMeses->setRowCount(int(filas.size()));
        for (int f = 0; f < int(filas.size()); ++f) {
            const TMesDeudaProp &m = filas[size_t(f)];
            DBGMeses->setItem(f, 0, CeldaDeGrilla(QString::number(m.nroPago), true));
            DBGMeses->setItem(f, 1, CeldaDeGrilla(m.mes));
            DBGMeses->setItem(f, 2, CeldaDeGrilla(QString::number(m.anio), true));
            DBGMeses->setItem(f, 3, CeldaDeGrilla(FormatearImporte(m.total, 2), true));
        }
        // The grid and the "no debt" notice replace each other. The total comes from the result
        // itself and is not added up from the rows.
        DBGMeses->setVisible(!filas.empty());
        LSinDeuda->setVisible(filas.empty());
        m_total = d.total;
        LDeudaTotal->setText(FormatearImporte(m_total, 2));
    } catch (const EZupel &e) {
        Mensajes::Advertencia(e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Advertencia(QString::fromUtf8(e.what()));
    }
}
