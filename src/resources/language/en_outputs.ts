<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>QLabel</name>
    <message>
        <source>总音量</source>
        <translation>MASTER Vol:</translation>
    </message>
    <message>
        <source>音乐音量：</source>
        <translation>MUS Vol:</translation>
    </message>
    <message>
        <source>话筒音量：</source>
        <translation>MIC Vol:</translation>
    </message>
    <message>
        <source>效果音量：</source>
        <translation>EFF Vol:</translation>
    </message>
    <message>
        <source>延迟L</source>
        <translation>Delay L</translation>
    </message>
    <message>
        <source>延时R</source>
        <translation>Delay R</translation>
    </message>
    <message>
        <source>声卡音量</source>
        <translation>Sound Vol:</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>超低音量</source>
        <translation>Sub Vol</translation>
    </message>
    <message>
        <source>超低延迟</source>
        <translation>Sub Delay</translation>
    </message>
    <message>
        <source>延迟</source>
        <translation>Delay</translation>
    </message>
</context>
</TS>
