#pragma once
// Requests of the hero list and the hero bag ("hero"). Nothing is sent without a connection.

class ListHeroSendUtil {
public:
    /// 16000 {}: the owned heroes.
    static void RequestGetHeros();
    /// 16001 {}: the kind ids ever owned.
    static void sendStartLH();
    /// 16009 {}: a larger hero bag.
    static void sendUpCapLH();
    /// 16010 {}: every hero's equipment off.
    static void sendUnPackLH();
};
