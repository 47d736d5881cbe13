-- Every column the debt of many contracts reads of each payment (the next
-- instalment, the last paid month, the due dates), in one index by
-- contract: the embedded engine reads a report's payments from the index
-- alone, in contract order, instead of visiting each payment's row.
CREATE INDEX IX_PagosAlquilerEnc_Deuda ON PagosAlquilerEnc(idAlquiler, pagado, NroPago, NroPagoHasta, NroMesPagado,
  AnioPagado, fechaProxVto, idPago);
