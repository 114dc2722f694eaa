// The stock-layer manager: receipts as cost layers, balances, selling, returning and damaging stock.
#pragma once

class InventoryManager {
public:
    InventoryManager() = default;
    virtual ~InventoryManager() = default;
};
