-- Each payment's balance worked out from its own row, with its payments on
-- account summed by a lookup of that one payment: a reader that asks for the
-- balance of a few contracts (the contract list's page, as a subquery tied to
-- each contract it shows) reaches those contracts' payments alone through
-- the payments' index by contract, on both engines. The view has no grouping
-- and no union, so the engine works it into the reader's statement; the
-- grouped views (V_SaldosPagosAlquiler, V_SaldosAlquileres) remain for the
-- readers of every balance at once. The balance rule is theirs: a paid
-- payment owes what its total leaves after the amount paid with it and its
-- payments on account net of their interest, when that is half a cent or more;
-- any other payment owes 0.
CREATE VIEW V_SaldosDePagos AS
SELECT P.idPago, P.idAlquiler,
  CASE WHEN P.pagado = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                   - COALESCE((SELECT SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0))
                               FROM PagosACuentaDePagoAlquiler C WHERE C.idPagoAlquiler = P.idPago), 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                  - COALESCE((SELECT SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0))
                              FROM PagosACuentaDePagoAlquiler C WHERE C.idPagoAlquiler = P.idPago), 0), 4)
       ELSE 0 END AS saldo
FROM PagosAlquilerEnc P;
