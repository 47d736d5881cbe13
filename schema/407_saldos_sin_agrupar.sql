-- Only the payments that have payments on account are grouped. A payment
-- without any (nearly all of them) owes what its total leaves after the
-- amount paid with it, read straight from its row; one with payments on
-- account owes that less their net, grouped with its own rows. Grouping
-- every payment made a reader of every balance (the debt of all contracts)
-- group the whole table to find the few with a balance. Each payment is in
-- exactly one branch, the balance rule and the columns are unchanged, and a
-- filter on the payment or its contract still reaches both branches on both
-- engines, so one contract's balances read that contract's rows alone.
DROP VIEW IF EXISTS V_SaldosPagosAlquiler;

CREATE VIEW V_SaldosPagosAlquiler AS
SELECT P.idPago, P.idAlquiler, P.fechaProxVto,
  CASE WHEN COALESCE(P.pagado, 0) = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0), 4)
       ELSE 0 END AS saldo,
  P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.total, P.saldoUsadoCtaCte, P.pagado
FROM PagosAlquilerEnc P
WHERE NOT EXISTS (SELECT 1 FROM PagosACuentaDePagoAlquiler C WHERE C.idPagoAlquiler = P.idPago)
UNION ALL
SELECT P.idPago, P.idAlquiler, P.fechaProxVto,
  CASE WHEN COALESCE(P.pagado, 0) = 1
        AND ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                   - COALESCE(SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0)), 0)) * 10000) >= 50
       THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0)
                  - COALESCE(SUM(COALESCE(C.aCuenta, 0) - COALESCE(C.moraAlaFecha, 0)), 0), 4)
       ELSE 0 END AS saldo,
  P.fecha, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, P.total, P.saldoUsadoCtaCte, P.pagado
FROM PagosAlquilerEnc P
JOIN PagosACuentaDePagoAlquiler C ON C.idPagoAlquiler = P.idPago
GROUP BY P.idPago, P.idAlquiler;
