<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>FileSelection</source>
        <translation>文件选择</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>UpdateMode</source>
        <translation>更新模式</translation>
    </message>
    <message>
        <source>Select Update file first!</source>
        <translation>请先选择更新文件！</translation>
    </message>
    <message>
        <source>The update is complete!</source>
        <translation>更新已经完成！</translation>
    </message>
    <message>
        <source>Please wait for the firmware update to complete!</source>
        <translation>请等待固件更新完成！</translation>
    </message>
    <message>
        <source>Opening Data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <source>Please disconnect the device before updating!</source>
        <translation>请先断开设备后再更新！</translation>
    </message>
    <message>
        <source>固件文件无法读取！</source>
        <translation>固件文件无法读取！</translation>
    </message>
    <message>
        <source>固件文件是空的！</source>
        <translation>固件文件是空的！</translation>
    </message>
    <message>
        <source>固件文件大于 %1 字节！</source>
        <translation>固件文件大于 %1 字节！</translation>
    </message>
</context>
</TS>
