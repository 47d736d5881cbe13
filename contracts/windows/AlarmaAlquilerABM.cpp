/*
 * Shows one contract alarm for adding, changing or viewing, depending on the mode letter given to
 * Inicializar. The caller reads the result through the accessors after the dialog is accepted,
 * which happens only when the rules find nothing wrong with the chosen type. Nothing is written to
 * the database here.
 */
#include "contracts/windows/AlarmaAlquilerABM.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

TFAlarmaAlquilerABM::TFAlarmaAlquilerABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    CBTipo = new QComboBox(Cuerpo());
    // The alarm type's id travels as item data, so the order of the list carries no meaning.
    for (const auto &t : AlarmaAlquilerABM::Tipos()) CBTipo->addItem(t.descripcion, t.idAlarma);
    f->addRow(QStringLiteral("Tipo de Alarma:"), CBTipo);
    MDetalle = new TZupelMemo(Cuerpo());
    f->addRow(QStringLiteral("Detalle:"), MDetalle);
    LimitarTexto(MDetalle, AlarmaAlquilerABM::LargoMaximoDetalle);
    CHActiva = new QCheckBox(QStringLiteral("Activa"), Cuerpo());
    f->addRow(QString(), CHActiva);
    resize(420, 240);
}

void TFAlarmaAlquilerABM::Inicializar(QChar modo, int idAlarmaGenerica, const QString &detalle, bool activa)
{
    const QString titulo = modo == u'A'   ? QStringLiteral("Nueva Alarma")
                           : modo == u'M' ? QStringLiteral("Modificación de la Alarma")
                                          : QStringLiteral("Detalle de la Alarma");
    SetTitulo(titulo);
    setWindowTitle(titulo);
    // findData gives -1 for a type that is not in the list, which leaves the box unselected just
    // as for a new alarm.
    CBTipo->setCurrentIndex(modo == u'A' ? -1 : CBTipo->findData(idAlarmaGenerica));
    MDetalle->setPlainText(modo == u'A' ? QString() : detalle);
    CHActiva->setChecked(activa);
    // With the button bar hidden, viewing offers no accept button.
    if (modo == u'D') {
        CBTipo->setEnabled(false);
        MDetalle->setReadOnly(true);
        CHActiva->setEnabled(false);
        TBBotones->hide();
    }
}

// 0 stands for no type chosen, and this is the value Validar receives on accept.
int TFAlarmaAlquilerABM::IdAlarmaGenerica() const { return CBTipo->currentIndex() < 0 ? 0 : CBTipo->currentData().toInt(); }
QString TFAlarmaAlquilerABM::DescAlarmaGenerica() const { return CBTipo->currentText(); }
QString TFAlarmaAlquilerABM::Detalle() const { return MDetalle->toPlainText(); }
bool TFAlarmaAlquilerABM::Activa() const { return CHActiva->isChecked(); }

void TFAlarmaAlquilerABM::AAceptarExecute()
{
    const QString error = AlarmaAlquilerABM::Validar(IdAlarmaGenerica());
    if (!error.isEmpty()) {
        MensajeAdvertencia(error);
        return;
    }
    accept();
}
