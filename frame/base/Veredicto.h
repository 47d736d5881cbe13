#pragma once
// What became of a dialog opened through the window registry: its answer when
// the user accepted, else why there is none. It reads as the answer optional
// does (if (r), r->campo, *r, value_or), so a caller that only cares about
// "accepted or not" reads it so; a caller that must act differently on a
// cancel, a window that is not there and a failure asks Desenlace().
#include <QString>
#include <optional>
#include <utility>

enum class TDesenlace {
    Aceptado,     // the answer is there
    Cancelado,    // the user closed it without accepting
    NoRegistrado, // no dialog under the id with these start and answer types
    Fallo,        // opening or saving failed; Motivo() says why, in Spanish
};

template <class TRespuesta> class TVeredicto {
public:
    static TVeredicto Aceptado(TRespuesta r) { return TVeredicto(TDesenlace::Aceptado, std::move(r), {}); }
    static TVeredicto Cancelado() { return TVeredicto(TDesenlace::Cancelado, std::nullopt, {}); }
    static TVeredicto NoRegistrado() { return TVeredicto(TDesenlace::NoRegistrado, std::nullopt, {}); }
    static TVeredicto Fallo(const QString &motivo) { return TVeredicto(TDesenlace::Fallo, std::nullopt, motivo); }

    TDesenlace Desenlace() const { return m_desenlace; }
    // The failure's reason; empty unless Desenlace() is Fallo.
    const QString &Motivo() const { return m_motivo; }

    explicit operator bool() const { return m_respuesta.has_value(); }
    bool has_value() const { return m_respuesta.has_value(); }
    const TRespuesta &operator*() const & { return *m_respuesta; }
    TRespuesta &operator*() & { return *m_respuesta; }
    TRespuesta &&operator*() && { return *std::move(m_respuesta); }
    const TRespuesta *operator->() const { return &*m_respuesta; }
    TRespuesta *operator->() { return &*m_respuesta; }
    // Throws std::bad_optional_access when there is no answer, as the optional does.
    const TRespuesta &value() const & { return m_respuesta.value(); }
    TRespuesta &value() & { return m_respuesta.value(); }
    TRespuesta &&value() && { return std::move(m_respuesta).value(); }
    template <class U> TRespuesta value_or(U &&otro) const & { return m_respuesta.value_or(std::forward<U>(otro)); }
    template <class U> TRespuesta value_or(U &&otro) && { return std::move(m_respuesta).value_or(std::forward<U>(otro)); }
    // The answer alone, for code that keeps an optional.
    operator std::optional<TRespuesta>() const & { return m_respuesta; }
    operator std::optional<TRespuesta>() && { return std::move(m_respuesta); }

private:
    TVeredicto(TDesenlace d, std::optional<TRespuesta> r, QString motivo)
        : m_respuesta(std::move(r)), m_desenlace(d), m_motivo(std::move(motivo)) {}
    std::optional<TRespuesta> m_respuesta;
    TDesenlace m_desenlace;
    QString m_motivo;
};
