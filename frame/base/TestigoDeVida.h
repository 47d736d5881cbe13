#pragma once
// TTestigoDeVida: lets work that outlives its caller know whether the object
// it acts on still exists. An object that leaves work on itself for later
// (say, "when the whole save commits") holds a witness as a member and wraps
// that work with Mientras(); once the object is destroyed the witness is
// gone and the wrapped work does nothing instead of touching a dead object.
//
// A copy of the holder is a different object: it gets a witness of its own,
// and work left by the original still dies with the original.
#include <functional>
#include <memory>

class TTestigoDeVida {
public:
    TTestigoDeVida() = default;
    TTestigoDeVida(const TTestigoDeVida &) {}
    TTestigoDeVida &operator=(const TTestigoDeVida &) { return *this; }

    // `accion`, run only while the holder of this witness lives.
    std::function<void()> Mientras(std::function<void()> accion) const
    {
        return [vivo = std::weak_ptr<const char>(m_testigo), accion = std::move(accion)] {
            if (!vivo.expired()) accion();
        };
    }

private:
    std::shared_ptr<const char> m_testigo = std::make_shared<const char>('\0');
};
