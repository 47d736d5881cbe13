/*
 * Edits one row of the list in a panel laid over the grid, and deletes rows through the window's
 * own statements. Add and modify load RegistroEdicion and show the panel; accepting checks the
 * required fields, fills the audit values, writes the row in a transaction, reloads the list and
 * looks for the row again. The panel counts as open while RegistroEdicion is being edited,
 * whatever its visibility, so both accepting and cancelling end the edit with Cancelar before
 * CerrarPanelABM gives the grid back. Deleting works on a temporary record and leaves the panel
 * alone.
 */
#include "widgets/FormBaseABMSimple.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "db/Transaccion.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelLabelButton.h"
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>

QString NombreTablaDeSQL(const QString &sql)
{
    // An underscore is a word character, so a column such as fecha_from is not taken for the
    // keyword. "select codigo from cargos c" gives "cargos"; with no FROM the result is empty.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    if (!m.hasMatch()) return {};
    const QString resto = sql.mid(m.capturedEnd() + 1).trimmed();
    qsizetype fin = resto.size();
    for (QChar c : {QChar(u' '), QChar(u'\n'), QChar(u'\r'), QChar(u'\t')}) {
        const qsizetype i = resto.indexOf(c);
        if (i >= 0) fin = std::min(fin, i);
    }
    return resto.left(fin);
}

TFFormBaseABMSimple::TFFormBaseABMSimple(QWidget *parent) : TFFormBaseABM(parent)
{
    setWindowTitle(QStringLiteral("Altas, bajas y modificaciones de "));
    SetTitulo(QStringLiteral("Altas, Bajas y Modificaciones de"));
    RegistroEdicion = new TRegistro(this);
    AAceptarPanelABM = CrearAccion(this, QStringLiteral("Aceptar"), {Qt::Key_Return, Qt::Key_Enter}, [this] { AAceptarPanelABMExecute(); });
    ACancelarPanelABM = CrearAccion(this, QStringLiteral("Cancelar"), {Qt::Key_Escape}, [this] {
        // Esc cancels the edit only when CerrarListaAbierta returns false.
        if (!CerrarListaAbierta()) ACancelarPanelABMExecute();
    });
    // Enter and Esc belong to the panel, and do nothing while it is closed.
    for (QAction *a : {AAceptarPanelABM, ACancelarPanelABM}) a->setEnabled(false);
    Escritura::Marcar(AAceptarPanelABM);
    connect(RegistroEdicion, &TRegistro::EstadoCambiado, this, [this] {
        for (QAction *a : {AAceptarPanelABM, ACancelarPanelABM}) a->setEnabled(PanelAbierto());
    });
    // Runs last: the panel's tool buttons take the two actions above as their default actions.
    CrearPanel();
}

void TFFormBaseABMSimple::CrearPanel()
{
    // A child of the grid's container that is added to no layout here, so it floats over the grid
    // and its position is in the container's coordinates.
    panelABM = new QFrame(PContenedorGrilla);
    panelABM->setFrameShape(QFrame::Box);
    panelABM->setVisible(false);
    auto *l = new QVBoxLayout(panelABM);
    l->setContentsMargins(1, 1, 1, 1);
    panelClient = new QWidget(panelABM);
    panelClient->setAutoFillBackground(true);
    QPalette p = panelClient->palette();
    p.setColor(QPalette::Window, Qt::white);
    panelClient->setPalette(p);
    l->addWidget(panelClient);
    auto *c = new QVBoxLayout(panelClient);
    panelTitulo = new QFrame(panelClient);
    panelTitulo->setStyleSheet(QStringLiteral("background: #EFEFEF;"));
    auto *t = new QHBoxLayout(panelTitulo);
    LTitulo = new QLabel(QStringLiteral("Titulo ABM"), panelTitulo);
    LTitulo->setAlignment(Qt::AlignCenter);
    QFont f = LTitulo->font();
    f.setBold(true);
    LTitulo->setFont(f);
    ICruz = new TZupelLabelButton(panelTitulo);
    ICruz->setText(QStringLiteral("✕"));
    t->addWidget(LTitulo, 1);
    t->addWidget(ICruz);
    c->addWidget(panelTitulo);
    CamposPanel = new QFormLayout;
    dbeCodigo = new TDBZupelEdit(panelClient);
    dbeCodigo->SetPermiteNulo(false);
    CamposPanel->addRow(QStringLiteral("Código:"), dbeCodigo);
    c->addLayout(CamposPanel);
    TBBotonesABM = new QWidget(panelClient);
    TBBotonesABM->setFocusPolicy(Qt::StrongFocus);
    auto *b = new QHBoxLayout(TBBotonesABM);
    b->addStretch(1);
    TB_Aceptar = new QToolButton(TBBotonesABM);
    TB_Aceptar->setDefaultAction(AAceptarPanelABM);
    TB_Cancelar = new QToolButton(TBBotonesABM);
    TB_Cancelar->setDefaultAction(ACancelarPanelABM);
    b->addWidget(TB_Aceptar);
    b->addWidget(TB_Cancelar);
    c->addWidget(TBBotonesABM);
    connect(ICruz, &TZupelLabelButton::clicked, this, [this] { ACancelarPanelABMExecute(); });
    // A press on the title text goes to the label first, so the label is watched as well as its
    // frame.
    for (QWidget *w : {static_cast<QWidget *>(panelTitulo), static_cast<QWidget *>(LTitulo), panelClient})
        w->installEventFilter(this);
}

bool TFFormBaseABMSimple::eventFilter(QObject *o, QEvent *e)
{
    // The panel is dragged by its title or its body with the left button.
    if (o == panelTitulo || o == LTitulo || o == panelClient) {
        // The cast pointer is read only after the type test shows a mouse event.
        auto *m = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            m_arrastrando = true;
            // Keeps the distance from the panel's corner to the pointer. Pressed at global (500,
            // 300) with the panel at (100, 50), it is (400, 250); a move to (520, 310) then puts
            // the panel at (120, 60).
            m_arrastre = m->globalPosition().toPoint() - panelABM->pos();
        } else if (e->type() == QEvent::MouseMove && m_arrastrando && (m->buttons() & Qt::LeftButton)) {
            const QPoint destino = m->globalPosition().toPoint() - m_arrastre;
            const QRect limite = PContenedorGrilla->rect().adjusted(0, 0, -panelABM->width(), -panelABM->height());
            // Keeps the panel inside the container. When the panel is the larger of the two the
            // limit is negative, and max raises it to 0 because std::clamp needs an upper bound
            // not below the lower one.
            panelABM->move(std::clamp(destino.x(), 0, std::max(0, limite.right())), std::clamp(destino.y(), 0, std::max(0, limite.bottom())));
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_arrastrando = false;
        }
    }
    return TFFormBaseABM::eventFilter(o, e);
}

void TFFormBaseABMSimple::AAgregarExecute()
{
    if (!GrillaHabilitada() || PanelAbierto()) return;
    LTitulo->setText(QStringLiteral("Agregar ") + NombreEntidad);
    RegistroEdicion->SetTabla(GetNombreTabla()); // its boxes take what their columns hold
    // Starting the insertion is what makes PanelAbierto true and, through EstadoCambiado, enables
    // Enter and Esc.
    RegistroEdicion->Insertar(QTabla->Registro());
    AbrirPanelABM();
}

void TFFormBaseABMSimple::AModificarExecute()
{
    // Besides an empty list, this covers a list with rows but no current one (FilaActual below 0),
    // where there would be nothing to load.
    if (QTabla->EstaVacia() || FilaActual() < 0 || !GrillaHabilitada() || PanelAbierto()) return;
    LTitulo->setText(QStringLiteral("Modificación de ") + NombreEntidad);
    RegistroEdicion->SetTabla(GetNombreTabla());
    RegistroEdicion->Editar(QTabla->Registro(), QTabla->Fila(FilaActual()));
    AbrirPanelABM();
}

void TFFormBaseABMSimple::AbrirPanelABM()
{
    // Sized first, because the centring below uses the final width and height: a 300 wide panel in
    // an 800 wide container goes to x = 250, and one wider than the container to 0.
    panelABM->adjustSize();
    panelABM->move(std::max(0, (PContenedorGrilla->width() - panelABM->width()) / 2),
                   std::max(0, (PContenedorGrilla->height() - panelABM->height()) / 2));
    panelABM->setVisible(true);
    panelABM->raise();
    TBBotones->setEnabled(false);
    DBSG->setEnabled(false);
    // Gives the focus to the first usable control in tab order, stopping at the first widget
    // outside the panel. Disabled controls, such as a locked code box, are passed over;
    // TBBotonesABM accepts Tab too, so it has to be excluded by name.
    for (QWidget *w = panelClient->nextInFocusChain(); w && w != panelClient; w = w->nextInFocusChain()) {
        if (!panelClient->isAncestorOf(w)) break;
        if (w->isEnabled() && w->isVisibleTo(panelClient) && (w->focusPolicy() & Qt::TabFocus) && w != TBBotonesABM) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void TFFormBaseABMSimple::CerrarPanelABM()
{
    // The grid is enabled before it is given the focus, since a disabled widget cannot take it.
    // QTablaAfterOpen comes after both are enabled, so that its rules have the last word on the
    // buttons.
    DBSG->setEnabled(true);
    TBBotones->setEnabled(true);
    QTablaAfterOpen();
    panelABM->setVisible(false);
    if (DBSG->isVisible()) DBSG->setFocus();
}

void TFFormBaseABMSimple::CompletarAuditoria(TRegistro &registro, QChar modo)
{
    // Tables that do not filter by company get no audit values.
    if (!FiltraPorEmpresa()) return;
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, modo);
    registro.AsignarValores(auditoria);
}

bool TFFormBaseABMSimple::CamposObligatoriosCompletos()
{
    // The two forms test differently: a list refuses any field whose text is blank after trimming,
    // while a single name refuses only a null value. An empty name requires nothing.
    if (CamposObligatorios.typeId() == QMetaType::QStringList || CamposObligatorios.typeId() == QMetaType::QVariantList) {
        for (const QString &campo : CamposObligatorios.toStringList())
            if (ComoTexto(RegistroEdicion->Valor(campo)).trimmed().isEmpty()) return false;
        return true;
    }
    const QString campo = CamposObligatorios.toString();
    return campo.isEmpty() || !RegistroEdicion->Valor(campo).isNull();
}

QString TFFormBaseABMSimple::GetNombreTabla() { return NombreTablaDeSQL(QTabla->Plantilla().SQL()); }

void TFFormBaseABMSimple::Aplicar(const QString &sql, const TRegistro &registro)
{
    TTransaccion t;
    TConsulta q(sql);
    registro.Enlazar(q, sql);
    q.Exec();
    // Reached only if the statement ran; an exception from Exec leaves before the confirmation.
    t.Confirmar();
}

void TFFormBaseABMSimple::AAceptarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    // Takes the focus out of the box being edited, so that a control which stores its text on
    // losing focus has done so before the checks read the row.
    TBBotonesABM->setFocus();
    if (!CamposObligatoriosCompletos()) {
        MensajeInformacion(QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!"));
        return;
    }
    const bool nuevo = RegistroEdicion->Estado() == TRegistro::TEstado::Insertando;
    try {
        CompletarAuditoria(*RegistroEdicion, nuevo ? u'A' : u'M');
        Aplicar(nuevo ? uTabla.insertar : uTabla.modificar, *RegistroEdicion);
    } catch (const EZupel &e) {
        MensajeAdvertencia(QStringLiteral("No se pudo realizar la operación. Verifique que los datos sean correctos y que los "
                                          "códigos no se repitan!\n\n") + e.Mensaje());
        // The record is still in edition, so the panel stays open for another try.
        return;
    }
    // The code is read before Cancelar ends the edit; it is needed after the reload to make the
    // saved row current, also when it is new.
    const QString campo = dbeCodigo->Campo();
    const QVariant codigo = campo.isEmpty() ? QVariant() : RegistroEdicion->Valor(campo);
    RegistroEdicion->Cancelar();
    RefrescarGrilla();
    if (!codigo.isNull()) Ubicar(campo, codigo);
    CerrarPanelABM();
    // The first row added to an empty list brings the grid back.
    DBSG->setVisible(!QTabla->EstaVacia());
}

void TFFormBaseABMSimple::ACancelarPanelABMExecute()
{
    if (!PanelAbierto()) return;
    RegistroEdicion->Cancelar();
    CerrarPanelABM();
}

void TFFormBaseABMSimple::AEliminarExecute()
{
    if (!GrillaHabilitada() || QTabla->EstaVacia() || FilaActual() < 0) return;
    if (!Confirmar(QStringLiteral("Confirma que desea eliminar el item seleccionado?"))) return;
    try {
        // A local record, because loading RegistroEdicion would count as opening the panel.
        TRegistro fila;
        fila.Editar(QTabla->Registro(), QTabla->Fila(FilaActual()));
        // The company is the session's, whether or not the list shows it.
        if (FiltraPorEmpresa()) fila.SetValor(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
        TTransaccion t;
        TConsulta q(uTabla.eliminar);
        fila.Enlazar(q, uTabla.eliminar);
        q.Exec();
        // A statement that matches no row is not an error to the database, so it is turned into
        // one here, before the confirmation.
        if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("El item ya no existe o pertenece a otra empresa."));
        t.Confirmar();
    } catch (const EZupel &e) {
        // Nothing was deleted: the row is still in the list.
        MensajeAdvertencia(QStringLiteral("No se pudo eliminar el item. Verifique que no tenga dependencias!\n\n") + e.Mensaje());
        return;
    }
    AProcesarExecute();
    DBSG->setVisible(!QTabla->EstaVacia());
}

void TFFormBaseABMSimple::FormClose(QCloseEvent *e)
{
    if (PanelAbierto()) {
        const int r = Mensajes::Elegir(QStringLiteral("Desea guardar los cambios realizados ?"),
                                       {QStringLiteral("Sí"), QStringLiteral("No"), QStringLiteral("Cancelar")});
        if (r == 0) AAceptarPanelABMExecute();
        else if (r == 1) ACancelarPanelABMExecute();
        // Cancel, or a save that failed: the window stays open with the edits.
        if (PanelAbierto()) {
            e->ignore();
            return;
        }
    }
    TFFormBaseABM::FormClose(e);
}
