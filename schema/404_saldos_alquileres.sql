-- What each contract owes and when it last fell due, read by the contract
-- list, the start screen and the debt report for every contract at once.
--
-- The contract's balance sums only the payments that can owe something: a
-- paid one whose total is above what was paid with it, or one with payments
-- on account (interest left unpaid can make even a fully paid one owe).
-- Every payment left out owes 0, so each sum is the one of
-- V_SaldosPagosAlquiler; a contract owing nothing has no row (readers join
-- it with COALESCE(saldo, 0)). It stays one grouping of the payments, so
-- the server can still tell how many contracts it yields and join it by
-- hash; the index below holds every column the sum reads, so the embedded
-- engine reads it in contract order without touching the payment rows.
DROP VIEW IF EXISTS V_SaldosAlquileres;

CREATE INDEX IX_PagosAlquilerEnc_Saldo ON PagosAlquilerEnc(idAlquiler, pagado, total, aCuenta);

CREATE VIEW V_SaldosAlquileres AS
SELECT P.idAlquiler,
  SUM(CASE WHEN ROUND((COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0)) * 10000) >= 50
           THEN ROUND(COALESCE(P.total, 0) - COALESCE(P.aCuenta, 0) - COALESCE(C.neto, 0), 4)
           ELSE 0 END) AS saldo
FROM PagosAlquilerEnc P
LEFT JOIN (SELECT idPagoAlquiler, SUM(COALESCE(aCuenta, 0) - COALESCE(moraAlaFecha, 0)) AS neto
           FROM PagosACuentaDePagoAlquiler GROUP BY idPagoAlquiler) C ON C.idPagoAlquiler = P.idPago
WHERE P.pagado = 1 AND (COALESCE(P.total, 0) > COALESCE(P.aCuenta, 0) OR C.idPagoAlquiler IS NOT NULL)
GROUP BY P.idAlquiler;

-- The latest paid due date of every contract (the other half of "in debt")
-- is read from the index alone.
CREATE INDEX IX_PagosAlquilerEnc_PagadoVto ON PagosAlquilerEnc(idAlquiler, pagado, fechaProxVto);
