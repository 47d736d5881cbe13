-- An earlier form of step 409 gave the ordinary months it mended the
-- contract's rent as it stood when the step ran, plus the step covering the
-- instalment, instead of the rent each payment stored: a contract
-- renegotiated between the payment and the step had those months valued at
-- the new rent, and the owner side offered, charged fees on and owed that.
-- Which rows the step touched is not recorded, nor the contract's rent when
-- it ran, but an ordinary month's rent after discounts is its own stored
-- rent, whatever wrote it (the window, the generator, the owner side), so
-- an ordinary month whose two figures differ is one of them and takes its
-- own rent again.
-- Only months not yet paid out: one paid out keeps the figure it was paid
-- on (the owner was paid it and its receipt printed it). Left as they are,
-- as step 409 left them: the first instalment, an instalment where a step
-- begins, the rescission's instalment, a rent of 0 or empty; and an
-- instalment past the contract's duration, the end month of a contract that
-- does not start on the 1st, whose rent after discounts is below its rent
-- by the days after the end.
UPDATE PagosAlquilerEnc
SET montoAlquilerConDesctos = montoAlquiler
WHERE ROUND(montoAlquilerConDesctos * 10000) <> ROUND(montoAlquiler * 10000)
  AND COALESCE(montoAlquiler, 0) <> 0
  AND idPagoApropietario IS NULL
  AND NroPago > 1
  AND NOT EXISTS (SELECT 1 FROM AjustesDeAlquiler J
                  WHERE J.idAlquiler = PagosAlquilerEnc.idAlquiler AND J.nroMesDesde = PagosAlquilerEnc.NroPago)
  AND NOT EXISTS (SELECT 1 FROM RescisionesAlquilerEnc R
                  WHERE R.idAlquiler = PagosAlquilerEnc.idAlquiler AND R.nroPago = PagosAlquilerEnc.NroPago)
  AND NOT EXISTS (SELECT 1 FROM Alquileres A
                  WHERE A.idAlquiler = PagosAlquilerEnc.idAlquiler AND COALESCE(A.sinLimite, 0) = 0
                    AND A.duracionContrato > 0 AND PagosAlquilerEnc.NroPago > A.duracionContrato);
