#pragma once
// The data of the 4868, 1040-ES voucher and W-4 windows: each is marked not in use and emptied.
void Erase_4868_Data();
void Erase_Vouchers_Data();
void Erase_W4_Data();
